#pragma once
#include <QObject>
#include <QString>

class Console;
class Prompter;
class QTimer;
class QWidget;
struct EngineProcessState;

// The engine's lock file in the program folder, present while the engine works.
inline constexpr char kEngineLockFileName[] = "Varnel.lok";

QString EngineLockFilePath(const QString& programFolder);

// The question asked when the engine's process has ended but left its lock file: `ending` says how
// the process ended ("ended with exit status 3").
QString LockLeftBehindQuestion(const QString& lockPath, const QString& ending);

// What a watch works with: the program folder that holds the lock file, the console that started the
// engine (it reports the engine's process), its intervals, and who is asked about a lock file left
// behind (without a prompter nobody is asked).
struct CompletionWatchSetup {
    QString programFolder{};
    Console* console = nullptr;
    int firstIntervalMs = 12000;  // from the engine's start to the first look
    int pollIntervalMs = 60;      // between later looks
    int lockLeftBehindMs = 5000;  // from the end of the engine's process to the question about its lock file
    Prompter* prompter = nullptr;
    QWidget* dialogParent = nullptr;
    QString title{};
};

// Watches a run for its end. The engine holds its lock file in the program folder while it works;
// the first look comes after the first interval, later looks after every poll interval. The run is
// over when the lock file has gone after it was there, or when the engine's process has ended and no
// lock file is left: an engine still starting (a slow first start under wine) has not made its lock
// file yet, and is waited for. Once the run is over the watch goes idle, announces runEnded() and
// releases the console.
//
// An engine whose process has ended but whose lock file is still there after lockLeftBehindMs
// (a crash, or killed) would keep the job buttons away for good: the user is asked, once per run,
// whether to remove the file. OK removes it and ends the run; Cancel leaves it, and the watch goes on.
class CompletionWatch : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,              // no run is watched
        AwaitingFirstLook, // a run started; the first interval has not passed yet
        AwaitingLock,      // the engine's process runs and has not made its lock file yet
        Polling,           // the lock file was there at the last look
    };

    explicit CompletionWatch(const CompletionWatchSetup& setup, QObject* parent = nullptr);

    State state() const { return state_; }

    // Arms the watch for a run just starting; a run during a run starts the first interval afresh.
    void start();
    // Stops watching without ending the run: the job buttons and the console stay as they are.
    void stop();
    // One look; the timer calls it. Does nothing while idle. Returns true when this look ended the run.
    bool tick();

Q_SIGNALS:
    void runEnded();

private:
    void poll(State state);
    // Asks whether to remove the lock file; true when it was removed and the run ended.
    bool askAboutLeftLock(const EngineProcessState& engine);
    void endRun();

    CompletionWatchSetup setup_;
    QTimer* timer_;
    State state_ = State::Idle;
    bool lockSeen_ = false; // the lock file was there at some look of this run
    bool asked_ = false;    // the question about a lock file left behind was asked in this run
    int run_ = 0;           // counts runs, so an answer that comes after its run knows it
};
