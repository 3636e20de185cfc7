/*
 * Runs a job from the command line. It loads and saves the job file as the window does, starts the
 * engine attached to this process, and waits through EngineWait until the engine's process and
 * lock file are gone. It then turns the ending and the engine's log into messages and an exit
 * status. A stamp of the log taken before the start tells a fresh log from one left by an earlier
 * run.
 */
#include "run/headlessrun.h"

#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilename.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "platform/attachedengine.h"
#include "platform/messageoutput.h"
#include "platform/programfolder.h"
#include "platform/stopsignals.h"
#include "run/completionwatch.h"
#include "run/enginecodepage.h"
#include "run/enginecommand.h"
#include "run/enginewait.h"
#include "run/logfilepath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {
// How long an engine that is told to stop may take before it is forced.
constexpr int kEndGraceMs = 2000;

void writeLine(FILE* stream, const QString& text)
{
    // A stdout stream goes to the output stream; any other stream goes to the error stream.
    writeMessage(stream == stdout ? MessageStream::Output : MessageStream::Error, text + QLatin1Char('\n'));
}

int couldNotRun(const QString& problem)
{
    writeLine(stderr, CommandLineProgramName() + QStringLiteral(": ") + problem);
    // Every failure before the engine starts ends the same way: one line on standard error,
    // prefixed with the program's name, and RunCouldNotRun.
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
        // A missing log gets an invalid time, so two stamps of a missing file compare equal.
        return {info.exists(), info.exists() ? info.lastModified() : QDateTime(), info.size()};
    }
    bool operator==(const LogStamp&) const = default;
};

// The summary line of this run's log; true when the log says completed.
bool reportLog(const RunLogReader& log, const QString& logPath, const LogStamp& before)
{
    // With no log before the run, any log found now counts as this run's. With a log before, it
    // counts only if its time or size changed: a log found again with the same time and 2048 bytes
    // is reported as not written in this run.
    const bool writtenThisRun = !before.exists || !(LogStamp::of(logPath) == before);
    if (!writtenThisRun)
        writeLine(stderr, QStringLiteral("%1: the engine did not write its log %2 in this run")
                              .arg(CommandLineProgramName(), QDir::toNativeSeparators(logPath)));
    // A stale log is still summarised; writtenThisRun tells the reader not to take it as this
    // run's.
    const RunLogSummary summary = log.summarise(logPath, writtenThisRun);
    writeLine(stdout, summary.line);
    return summary.completed;
}

void reportLockLeftBehind(const QString& lockPath, const QString& when)
{
    writeLine(stderr, QStringLiteral("%1: the engine's lock file %2 was left behind %3; remove it once no "
                                     "engine runs")
                          .arg(CommandLineProgramName(), QDir::toNativeSeparators(lockPath), when));
}

int waitForEngine(AttachedEngine& engine, const HeadlessRunOptions& options, StopSignals& stops, const QString& logPath,
                  const LogStamp& logBefore);
} // namespace

QString CommandLineProgramName()
{
    return QCoreApplication::applicationName();
}

int RunJobHeadless(const HeadlessRunOptions& options)
{
    JobSettings job;
    job.ResetJob();
    // One code page both reads the job file and writes the .ini, and it is the page the engine
    // reads its job file in.
    const CodePage codePage = engineCodePage(options.programFolder);
    if (const JobFileOutcome loaded = LoadJobFile(job, options.jobFile, options.programFolder, codePage); !loaded.ok)
        return couldNotRun(loaded.error);
    job.removeSpacesFromProjectName();
    // As the window's Run, disabled while the name is empty: no ".ini" is written, no engine started.
    if (const QString problem = missingProjectNameProblem(job.text(Field::ProjectName), options.jobFile);
        !problem.isEmpty())
        return couldNotRun(problem + QStringLiteral(" Nothing was written and no engine was started."));
    const JobFileOutcome saved = SaveJobFile(job, InitialiseSettings(), codePage);
    if (!saved.ok)
        return couldNotRun(saved.error);

    // The engine reads the file just written, which keeps the letter case of an existing job file.
    const EngineCommand command =
        buildEngineCommand(shortFolderPath(options.programFolder), saved.fileName);
    StopSignals stops; // from before the start, so that no Ctrl+C can leave the engine behind
    const QString logPath = LogFilePath(job);
    // The log is stamped before the engine starts, so anything the engine writes shows as a
    // change.
    const LogStamp logBefore = LogStamp::of(logPath);
    // Flushed before the start, so lines already buffered here come out ahead of the engine's own
    // output.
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
    // The limit in seconds becomes milliseconds; 0 stays 0, which EngineWait takes as no limit.
    EngineWait wait(engine, lockPath, options.timeoutSeconds * 1000, options.lockBoundMs, stops);
    const EngineWait::Ending ending = wait.wait();
    if (ending == EngineWait::Ending::Stopped) {
        // The engine is given kEndGraceMs to end before the stop is reported and this process ends
        // as the signal would.
        engine.end(kEndGraceMs);
        writeLine(stderr, QStringLiteral("%1: stopped by %2; the engine was ended")
                              .arg(CommandLineProgramName(), StopSignals::describe(wait.stopSignal())));
        StopSignals::endAsSignalled(wait.stopSignal());
    }
    if (ending == EngineWait::Ending::TimedOut) {
        // Read before end(), so the message says the engine was ended only when its process still
        // ran; a limit reached while only the lock file remained says nothing about ending it.
        const bool wasRunning = engine.running();
        engine.end(kEndGraceMs);
        writeLine(stderr, QStringLiteral("%1: the run took longer than %2 %3%4")
                              .arg(CommandLineProgramName())
                              .arg(options.timeoutSeconds)
                              .arg(options.timeoutSeconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"))
                              .arg(wasRunning ? QStringLiteral("; the engine was ended") : QString()));
    }
    if (ending == EngineWait::Ending::LockLeftBehind)
        reportLockLeftBehind(lockPath, QStringLiteral("%1 seconds after the engine ended").arg(options.lockBoundMs / 1000.0));
    else if (ending == EngineWait::Ending::TimedOut && QFileInfo::exists(lockPath))
        reportLockLeftBehind(lockPath, QStringLiteral("by the ended engine"));
    // The log is reported for every ending that reaches this point, including timeouts.
    const bool completed = reportLog(options.log, logPath, logBefore);
    // A timeout gives RunTimedOut whatever the log says; otherwise the log's completion chooses
    // between RunCompleted and RunNotCompleted.
    if (ending == EngineWait::Ending::TimedOut)
        return RunTimedOut;
    return completed ? RunCompleted : RunNotCompleted;
}
} // namespace
