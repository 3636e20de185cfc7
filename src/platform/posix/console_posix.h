#pragma once
#include "platform/console.h"

#include <QTemporaryDir>

#include <memory>

class EngineConsoleWindow;

// The run's console on POSIX: the configurator's own console window, and the engine started
// directly (no shell) and detached, its standard output and error going to a file that the window
// shows. Because the engine writes to a file and not to a pipe of ours, it carries on undisturbed
// when the configurator quits.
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
    std::unique_ptr<QTemporaryDir> captureFolder_;
    std::unique_ptr<EngineConsoleWindow> window_;
};

// Why `program` cannot be started, or an empty text when it looks startable.
QString WhyEngineCannotStart(const QString& program);
