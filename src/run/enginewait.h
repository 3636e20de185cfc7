#pragma once
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>

class AttachedEngine;
class StopSignals;

// Waits, on the event loop, until a started engine has ended: its process has exited and its lock
// file is gone. Nothing is waited for a fixed interval: the program folder is watched for the lock
// file's removal, the process's exit is signalled, and a short poll stands in for a folder watch
// that the file system cannot give.
class EngineWait {
public:
    enum class Ending {
        Ended,           // exited, and the lock file is gone
        LockLeftBehind,  // exited, but the lock file was still there after the bound
        TimedOut,        // still running (or its lock still there) when the time limit came
        Stopped,         // a stop (Ctrl+C, SIGTERM, ...) came first; stopSignal() says which
    };

    // timeoutMs 0: no limit. lockBoundMs: how long a lock file may outlive the engine's process.
    EngineWait(AttachedEngine& engine, const QString& lockPath, int timeoutMs, int lockBoundMs, StopSignals& stops);

    Ending wait();
    int stopSignal() const { return stopSignal_; }

private:
    void check();
    void finish(Ending ending);

    AttachedEngine& engine_;
    StopSignals& stops_;
    QString lockPath_;
    int lockBoundMs_;
    QEventLoop loop_;
    QFileSystemWatcher folderWatch_;
    QTimer poll_;
    QTimer timeout_;
    QTimer lockBound_;
    Ending ending_ = Ending::Ended;
    bool done_ = false;
    int stopSignal_ = 0;
};
