#pragma once
#include <QObject>

class QSocketNotifier;

// Ctrl+C (SIGINT) and SIGTERM, turned into a Qt signal on the event loop while the object lives,
// so that a run waiting for the engine can end the engine before it goes itself. Only one object
// may live at a time.
class StopSignals final : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // Ends this process as the signal would have ended it without the object, so that a shell
    // sees the stop for what it was and a script's loop stops too.
    [[noreturn]] static void endAsSignalled(int signalNumber);

Q_SIGNALS:
    void stopRequested(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};
