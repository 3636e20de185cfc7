#include "run/headlessrun.h"

#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/jobvaluecheck.h"
#include "platform/attachedengine.h"
#include "platform/stopsignals.h"
#include "platform/systemconsole.h"
#include "results/logviewer_content.h"
#include "run/completionwatch.h"
#include "run/enginecodepage.h"
#include "run/enginecommand.h"
#include "run/enginewait.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace {
// How long an engine that is told to stop may take before it is forced.
constexpr int kEndGraceMs = 2000;

void writeLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int couldNotRun(const QString& problem)
{
    writeLine(stderr, QStringLiteral("varnel: ") + problem);
    return RunCouldNotRun;
}

// What the log looked like before the run, so that a log the engine did not write this time is
// not taken for this run's.
struct LogStamp {
    bool exists = false;
    QDateTime modified;
    qint64 size = 0;

    static LogStamp of(const QString& path)
    {
        const QFileInfo info(path);
        return {info.exists(), info.exists() ? info.lastModified() : QDateTime(), info.size()};
    }
    bool operator==(const LogStamp&) const = default;
};

// The log viewer's summary line for this run's log; true when the log says completed.
bool reportLog(const QString& logPath, const LogStamp& before)
{
    if (before.exists && LogStamp::of(logPath) == before) {
        writeLine(stderr, QStringLiteral("varnel: the engine did not write its log %1 in this run")
                              .arg(QDir::toNativeSeparators(logPath)));
        writeLine(stdout, kLogMissingStatus);
        return false;
    }
    const LogViewContent view = loadLogForViewing(logPath);
    writeLine(stdout, view.status.isEmpty() ? kNoLogContentText : view.status);
    return view.completed;
}

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}

void reportLockLeftBehind(const QString& lockPath, const QString& when)
{
    writeLine(stderr, QStringLiteral("varnel: the engine's lock file %1 was left behind %2; the window's Run "
                                     "waits for it until it is removed")
                          .arg(QDir::toNativeSeparators(lockPath), when));
}

int waitForEngine(AttachedEngine& engine, const HeadlessRunOptions& options, StopSignals& stops, const QString& logPath,
                  const LogStamp& logBefore);
} // namespace

int RunJobHeadless(const HeadlessRunOptions& options)
{
    JobSettings job;
    job.ResetJob();
    const CodePage codePage = engineCodePage(options.programFolder);
    if (const JobFileOutcome loaded = LoadJobFile(job, options.jobFile, options.programFolder, codePage); !loaded.ok)
        return couldNotRun(loaded.error);
    // As in the window: its boxes drop line breaks, and the save refuses what still holds one.
    dropLineBreaksFromTexts(job);
    job.removeSpacesFromProjectName();
    const JobFileOutcome saved = SaveJobFile(job, InitialiseSettings(), codePage);
    if (!saved.ok)
        return couldNotRun(saved.error);

    // The engine reads the file just written, which keeps the letter case of an existing job file.
    const EngineCommand command =
        buildEngineCommand(SystemConsole().shortFolderPath(options.programFolder), saved.fileName);
    StopSignals stops; // from before the start, so that no Ctrl+C can leave the engine behind
    const QString logPath = LogFilePath(job);
    const LogStamp logBefore = LogStamp::of(logPath);
    std::fflush(stdout);
    AttachedEngine engine;
    if (const QString problem = engine.start(command); !problem.isEmpty())
        return couldNotRun(QStringLiteral("could not start the engine %1: %2")
                               .arg(QDir::toNativeSeparators(command.program), problem));
    return waitForEngine(engine, options, stops, logPath, logBefore);
}

namespace {
int waitForEngine(AttachedEngine& engine, const HeadlessRunOptions& options, StopSignals& stops, const QString& logPath,
                  const LogStamp& logBefore)
{
    const QString lockPath = EngineLockFilePath(options.programFolder);
    EngineWait wait(engine, lockPath, options.timeoutSeconds * 1000, options.lockBoundMs, stops);
    const EngineWait::Ending ending = wait.wait();
    if (ending == EngineWait::Ending::Stopped) {
        engine.end(kEndGraceMs);
        writeLine(stderr, QStringLiteral("varnel: stopped by %1; the engine was ended")
                              .arg(QString::fromLatin1(signalName(wait.stopSignal()))));
        StopSignals::endAsSignalled(wait.stopSignal());
    }
    if (ending == EngineWait::Ending::TimedOut) {
        const bool wasRunning = engine.running();
        engine.end(kEndGraceMs);
        writeLine(stderr, QStringLiteral("varnel: the run took longer than %1 %2%3")
                              .arg(options.timeoutSeconds)
                              .arg(options.timeoutSeconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"))
                              .arg(wasRunning ? QStringLiteral("; the engine was ended") : QString()));
    }
    if (ending == EngineWait::Ending::LockLeftBehind)
        reportLockLeftBehind(lockPath, QStringLiteral("%1 seconds after the engine ended").arg(options.lockBoundMs / 1000.0));
    else if (ending == EngineWait::Ending::TimedOut && QFileInfo::exists(lockPath))
        reportLockLeftBehind(lockPath, QStringLiteral("by the ended engine"));
    const bool completed = reportLog(logPath, logBefore);
    if (ending == EngineWait::Ending::TimedOut)
        return RunTimedOut;
    return completed ? RunCompleted : RunNotCompleted;
}
} // namespace
