#pragma once
#include "platform/console.h"
#include "platform/posix/childprocess.h"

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
// last line then says how it ended.
class PosixConsole final : public Console {
public:
    PosixConsole();
    ~PosixConsole() override;

    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    void release() override;

    // The open console window, or null when there is none.
    EngineConsoleWindow* window() const { return window_.get(); }

private:
    void watchEngine(pid_t pid);
    void stopClockWhenIdle();

    // Declared first, so they outlive the window whose lines they write.
    std::vector<std::unique_ptr<ChildEndWatch>> engines_;
    std::unique_ptr<QTemporaryDir> captureFolder_;
    std::unique_ptr<EngineConsoleWindow> window_;
};

// Why `program` cannot be started, or an empty text when it looks startable.
QString whyEngineCannotStart(const QString& program);

// The one start of the engine on POSIX, for the console and for the command line's run: the
// command's program with its arguments (a Windows engine through wine, as planEngineStart decides),
// in a session of its own, with the output `start` names (its program and arguments are filled in
// here). Returns the process id, or -1 with the reason in `why`.
pid_t startEngineChild(const EngineCommand& command, ChildStart start, QString* why);
