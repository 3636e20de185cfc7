#pragma once
#include <QObject>
#include <QString>

class Console;
class QTimer;

// The engine's lock file in the program folder, present while the engine works.
inline constexpr char kEngineLockFileName[] = "Varnel.lok";

QString EngineLockFilePath(const QString& programFolder);

// Watches a run for its end: the engine holds its lock file in the program folder while it works.
// The first look comes after the first interval (the engine needs time to create the file); while
// the file exists the watch looks again after every poll interval. Once it is gone the run is over
// whatever the engine is doing: the watch goes idle, announces runEnded() and releases the console.
class CompletionWatch : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,              // no run is watched
        AwaitingFirstLook, // a run started; the first interval has not passed yet
        Polling,           // the lock file was there at the last look
    };

    CompletionWatch(const QString& programFolder, Console* console, int firstIntervalMs, int pollIntervalMs,
                    QObject* parent = nullptr);

    State state() const { return state_; }
    QTimer* timer() const { return timer_; }

    // Arms the watch for a run just starting; a run during a run starts the first interval afresh.
    void start();
    // Stops watching without ending the run: the job buttons and the console stay as they are.
    void stop();
    // One look for the lock file; the timer calls it. Does nothing while idle. Returns true when
    // this look ended the run.
    bool tick();

Q_SIGNALS:
    void runEnded();

private:
    QString programFolder_;
    Console* console_;
    int firstIntervalMs_;
    int pollIntervalMs_;
    QTimer* timer_;
    State state_ = State::Idle;
};
