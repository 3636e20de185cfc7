#include "platform/desktop/console_posix.h"

#include "platform/desktop/consolewindow_posix.h"
#include "platform/posix/childprocess.h"
#include "platform/posix/enginestart_posix.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
const QString kCaptureFileName = QStringLiteral("engine-output.txt");
constexpr int kEngineLookIntervalMs = 50;
}

PosixConsole::PosixConsole()
{
    lastEnded_.start();
}

PosixConsole::~PosixConsole() = default;

QString PosixConsole::shortFolderPath(const QString& folder)
{
    return ::shortFolderPath(folder);
}

void PosixConsole::allocate()
{
    released_ = false;
    if (window_)
        return; // also a released window that waits for its engine: the new run takes it over
    captureFolder_ = std::make_unique<QTemporaryDir>();
    const QString capturePath = captureFolder_->filePath(kCaptureFileName);
    QFile(capturePath).open(QIODevice::WriteOnly);
    window_ = std::make_unique<EngineConsoleWindow>(capturePath);
    // Fill the screen also where no window manager carries out the maximise request.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_->setGeometry(screen->availableGeometry());
    window_->showMaximized();
}

void PosixConsole::removeCloseCommand()
{
    // The window is built without a Close command and refuses the user's close; nothing to take away.
}

void PosixConsole::startEngine(const EngineCommand& command)
{
    allocate();
    window_->setOutputCodePage(command.outputCodePage);
    window_->restartClock();
    window_->showMaximized();
    window_->raise();
    window_->activateWindow();

    ChildStart output;
    output.outputFile = captureFolder_->filePath(kCaptureFileName);
    QString problem;
    const pid_t pid = startEngineChild(command, output, &problem);
    if (pid > 0)
        watchEngine(pid);
    if (!problem.isEmpty()) {
        lastEnding_ = QStringLiteral("could not be started");
        lastEnded_.start();
        window_->appendNote(QStringLiteral("Could not start the engine %1: %2.")
                                .arg(QDir::toNativeSeparators(command.program), problem));
        stopClockWhenIdle();
    }
}

EngineProcessState PosixConsole::engineProcess()
{
    // Looked at now, not at the watch's last turn, so that the answer is current. Every engine counts:
    // the one started last may have ended at once while an earlier one still holds the lock file.
    for (const auto& engine : engines_) {
        if (engine->running())
            engine->lookNow();
    }
    if (anyEngineRunning())
        return {.running = true};
    return {.running = false, .ending = lastEnding_, .msSinceEnd = lastEnded_.elapsed()};
}

void PosixConsole::watchEngine(pid_t pid)
{
    std::erase_if(engines_, [](const auto& watch) { return !watch->running(); });
    auto watch = std::make_unique<ChildEndWatch>(pid, kEngineLookIntervalMs);
    ChildEndWatch* engine = watch.get();
    QObject::connect(engine, &ChildEndWatch::ended, engine, [this](int status) {
        const QString ending = describeChildEnd(status);
        lastEnding_ = ending;
        lastEnded_.start();
        if (!window_)
            return;
        window_->appendNote(QStringLiteral("The engine's process %1.").arg(ending));
        stopClockWhenIdle();
        if (released_ && !anyEngineRunning())
            closeWindow();
    });
    engines_.push_back(std::move(watch));
}

bool PosixConsole::anyEngineRunning() const
{
    return std::any_of(engines_.begin(), engines_.end(), [](const auto& watch) { return watch->running(); });
}

void PosixConsole::stopClockWhenIdle()
{
    if (window_ && !anyEngineRunning())
        window_->stopClock();
}

void PosixConsole::release()
{
    // The engine's output and the line saying how it ended stay visible while it still runs, as a
    // console stays open on Windows while a process is attached to it.
    released_ = true;
    if (!anyEngineRunning())
        closeWindow();
}

void PosixConsole::closeWindow()
{
    if (!window_)
        return;
    window_->allowClose();
    window_->close();
    window_.reset();
    captureFolder_.reset();
}
