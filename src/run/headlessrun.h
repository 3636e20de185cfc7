#pragma once
#include <QString>
#include <functional>

// The exit statuses of a run from the command line.
enum HeadlessRunStatus : int {
    RunCompleted = 0,    // the log says the documentation was completed
    RunNotCompleted = 1, // no log, or a log that does not say so
    RunCouldNotRun = 2,  // unreadable job file, no or unusable project name, no engine, engine not started
    RunTimedOut = 3,     // the time limit came first; the engine was ended
};

// How long the lock file may outlive the engine's process before the run stops waiting for it.
inline constexpr int kLockLeftBehindBoundMs = 5000;

// What the engine's log says at the end of a run: the line View Log shows.
struct RunLogSummary {
    QString line;
    bool completed = false; // the log says the documentation was completed
};

// The log viewer's part in a run, handed in by the caller that brings the two features together.
struct RunLogReader {
    // The summary of the log at `logPath`; `writtenThisRun` is false for a log left from an earlier
    // run, which is not this run's.
    std::function<RunLogSummary(const QString& logPath, bool writtenThisRun)> summarise;
};

struct HeadlessRunOptions {
    QString jobFile;        // read as Load reads it
    QString programFolder;  // holds the engine and its lock file; relative folders are taken from it
    int timeoutSeconds = 0; // 0: no limit
    int lockBoundMs = kLockLeftBehindBoundMs;
    RunLogReader log;       // set
};

// Run without a window and without its question: reads the job file, saves "<ProjectName>.ini" in
// the working folder as Run does, starts the engine as Run does with its output going straight to
// this process's standard output and error, waits until its process has exited and its lock file
// is gone, and prints the log's summary line from options.log. Problems go to standard error, one line each.
// A stop (SIGINT and SIGTERM; on Windows Ctrl+C and Ctrl+Break) ends the engine and everything it
// started, and then this process as the stop would. Needs a QCoreApplication; returns a
// HeadlessRunStatus.
int RunJobHeadless(const HeadlessRunOptions& options);

// The program as the user called it ("varnel", "VarnelCmd"): the command line's messages start with it.
QString CommandLineProgramName();
