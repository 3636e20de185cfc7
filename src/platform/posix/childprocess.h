#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

// A child process started without a shell and never waited on in a blocking way: its end is found
// by looking (waitpid without waiting) on the event loop, so the window stays responsive, and the
// process is not tied to any object of ours, so it outlives the configurator when that quits.

struct ChildStart {
    QString program;          // a path, or a bare name looked up on PATH
    QStringList arguments;
    QString outputFile;       // standard output and error are appended here; empty: /dev/null
    QString errorFile;        // standard error alone, when given
    bool inheritOutput = false; // standard output and error are this process's own; the files are unused
};

// Starts the child in the current working folder, standard input from /dev/null. Returns its
// process id, or -1 with the reason in `why`.
pid_t startChild(const ChildStart& start, QString* why);

// The status reported for a child whose end was seen but whose status could not be read.
constexpr int kUnknownChildEnd = -1;
// True for a child that ended with exit status 0.
bool childSucceeded(int waitStatus);

// "ended with exit status 3" or "was ended by signal 9 (SIGKILL)", for a status from waitpid.
QString describeChildEnd(int waitStatus);

// Looks for the end of one child every `intervalMs` and reports it once through `ended`.
class ChildEndWatch final : public QObject {
    Q_OBJECT
public:
    ChildEndWatch(pid_t pid, int intervalMs, QObject* parent = nullptr);
    pid_t pid() const { return pid_; }
    bool running() const { return running_; }
    void setInterval(int intervalMs) { timer_.setInterval(intervalMs); }
    // Looks once now; true when the child has ended (and `ended` has been sent).
    bool lookNow();

Q_SIGNALS:
    void ended(int waitStatus);

private:
    pid_t pid_;
    bool running_ = true;
    QTimer timer_;
};
