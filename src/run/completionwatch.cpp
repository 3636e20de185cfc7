/*
 * Decides when an engine run has finished by polling on a timer. Each tick reads the engine
 * process state and then checks whether the lock file exists in the program folder. The run ends
 * once a lock file seen earlier is gone, or once no lock file has appeared and the process is no
 * longer running. Ending stops the timer, emits runEnded and releases the console. When the lock
 * file outlives the process by lockLeftBehindMs, the user is asked once per run whether to remove
 * it. run_ counts runs, so an answer that arrives after a restart or a stop is ignored.
 */
#include "run/completionwatch.h"

#include "platform/console.h"
#include "platform/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

QString EngineLockFilePath(const QString& programFolder)
{
    const QString separator = QDir::separator();
    const QString name = QString::fromLatin1(kEngineLockFileName);
    // Avoids a doubled separator when the folder already ends with one.
    return programFolder.endsWith(separator) ? programFolder + name : programFolder + separator + name;
}

QString LockLeftBehindQuestion(const QString& lockPath, const QString& ending)
{
    return QStringLiteral("The engine's process %1, but its lock file is still there:\r\n%2\r\n\r\n"
                          "Remove the lock file? The job buttons come back once it is gone.")
        .arg(ending, QDir::toNativeSeparators(lockPath));
}

CompletionWatch::CompletionWatch(const CompletionWatchSetup& setup, QObject* parent)
    : QObject(parent), setup_(setup), timer_(new QTimer(this))
{
    // The timer keeps the name it has always had on the window's surface.
    timer_->setObjectName(QStringLiteral("TimerTWU"));
    timer_->setInterval(setup_.firstIntervalMs);
    connect(timer_, &QTimer::timeout, this, &CompletionWatch::tick);
}

void CompletionWatch::start()
{
    // Marks a new run, so a question still open from an earlier run is dropped.
    ++run_;
    state_ = State::AwaitingFirstLook;
    lockSeen_ = false;
    asked_ = false;
    timer_->setInterval(setup_.firstIntervalMs);
    timer_->start();
}

void CompletionWatch::stop()
{
    state_ = State::Idle;
    timer_->stop();
    timer_->setInterval(setup_.firstIntervalMs);
}

bool CompletionWatch::tick()
{
    // Returns true only when this tick ended the run.
    if (state_ == State::Idle)
        return false;
    // The process first: one that has ended cannot make a lock file after the look for it.
    const EngineProcessState engine = setup_.console->engineProcess();
    if (QFileInfo::exists(EngineLockFilePath(setup_.programFolder))) {
        lockSeen_ = true;
        poll(State::Polling);
        // Asks at most once per run, only when the process has been gone long enough and there is
        // a prompter to ask with.
        if (!engine.running && !asked_ && engine.msSinceEnd >= setup_.lockLeftBehindMs && setup_.prompter)
            return askAboutLeftLock(engine);
        return false;
    }
    // While the process runs and no lock file has appeared yet, the run is still starting.
    if (!lockSeen_ && engine.running) {
        poll(State::AwaitingLock);
        return false;
    }
    endRun();
    return true;
}

void CompletionWatch::poll(State state)
{
    state_ = state;
    timer_->setInterval(setup_.pollIntervalMs);
}

bool CompletionWatch::askAboutLeftLock(const EngineProcessState& engine)
{
    asked_ = true;
    // The question is modal and ticks go on while it is open, so the run is captured to check
    // afterwards.
    const int run = run_;
    const QString lockPath = EngineLockFilePath(setup_.programFolder);
    // The watch goes on looking while the question is open; the user may remove the file meanwhile.
    const bool remove = setup_.prompter->askOkCancel(setup_.dialogParent, setup_.title,
                                                     LockLeftBehindQuestion(lockPath, engine.ending));
    // Nothing is done on cancel, or when the run was restarted or stopped while the question was
    // open.
    if (!remove || run != run_ || state_ == State::Idle)
        return false;
    QFile lock(lockPath);
    // A failed remove of a file that is already gone still counts as removed.
    if (!lock.remove() && lock.exists()) {
        setup_.prompter->showError(setup_.dialogParent, setup_.title,
                                   QStringLiteral("The lock file %1 could not be removed: %2")
                                       .arg(QDir::toNativeSeparators(lockPath), lock.errorString()));
        return false;
    }
    endRun();
    return true;
}

void CompletionWatch::endRun()
{
    stop();
    Q_EMIT runEnded();
    // The console is released after listeners have been told the run ended.
    setup_.console->release();
}
