#pragma once
#include <QObject>

#include <optional>

// Ctrl+C (SIGINT) and SIGTERM on Linux, Ctrl+C and Ctrl+Break on Windows, turned into a Qt signal
// on the event loop while the object lives, so that a run waiting for the engine can end the engine
// before it goes itself. Only one object may live at a time.
class StopSignals final : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // Ends this process as the signal would have ended it without the object, so that a shell
    // sees the stop for what it was and a script's loop stops too (on Windows with 0xC000013A,
    // the status of a program ended by Ctrl+C).
    [[noreturn]] static void endAsSignalled(int signalNumber);
    // The stop as the user knows it: "SIGINT", "Ctrl+Break".
    static QString describe(int signalNumber);

    // A stop that came but has not been announced yet, taken: the engine may end at the same
    // moment, since Windows sends Ctrl+C to every program of the console.
    std::optional<int> takePending();

Q_SIGNALS:
    void stopRequested(int signalNumber);

private:
    void readPending();

    QObject* notifier_ = nullptr; // tells the event loop that a stop came
};
