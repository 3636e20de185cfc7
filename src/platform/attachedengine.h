#pragma once
#include "platform/console.h"

#include <QObject>

#include <memory>

// The engine of a run that waits for it, the command line's run: started by the same start as the
// run's console uses, but with this process's standard output and error, so that its output reaches
// them as it comes, unchanged; and with everything it starts in a group of its own, which end()
// ends as a whole. Its exit is noticed as it happens, not by waiting a fixed interval.
class AttachedEngine final : public QObject {
    Q_OBJECT
public:
    explicit AttachedEngine(QObject* parent = nullptr);
    ~AttachedEngine() override;

    // Starts the engine in the current working folder. Returns why it could not be started, or an
    // empty text.
    QString start(const EngineCommand& command);
    bool running() const;
    // Ends the engine and whatever it started. On Linux it asks them to stop, gives them graceMs,
    // then forces them, and does nothing once the engine has exited (its group's number may have
    // gone to others). On Windows their job object ends them at once, also what is left once the
    // engine has exited, and they are waited for up to graceMs. Returns once the engine has ended.
    void end(int graceMs);

Q_SIGNALS:
    void exited();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
