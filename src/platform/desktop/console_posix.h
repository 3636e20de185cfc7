#pragma once
#include "platform/console.h"
#include "platform/posix/childprocess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <sys/types.h>

class ChildEndWatch;
class EngineConsoleWindow;

// The run's console on POSIX: the configurator's own console window, and the engine started
// directly (no shell), its standard output and error going to a file that the window shows. Because
// the engine writes to a file and not to a pipe of ours, and is never waited on, it carries on
// undisturbed when the configurator quits. Its end is looked for on the event loop, and the window's
// last line then says how it ended. Every engine started in it is followed until it ends (Run given
// again during a run starts a second one). A released console stays open until its engines have ended.
class PosixConsole final : public Console {
public:
    PosixConsole();
    ~PosixConsole() override;

    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    EngineProcessState engineProcess() override;
    void release() override;

    // The open console window, or null when there is none.
    EngineConsoleWindow* window() const { return window_.get(); }

private:
    void watchEngine(pid_t pid);
    bool anyEngineRunning() const;
    void stopClockWhenIdle();
    void closeWindow();

    // Declared first, so they outlive the window whose lines they write.
    std::vector<std::unique_ptr<ChildEndWatch>> engines_;
    std::unique_ptr<QTemporaryDir> captureFolder_;
    std::unique_ptr<EngineConsoleWindow> window_;
    bool released_ = false;                 // the run has let go; the window waits for its engines
    QString lastEnding_ = QStringLiteral("was not started"); // how the engine that ended last did
    QElapsedTimer lastEnded_;               // since an engine last ended (or could not start)
};
