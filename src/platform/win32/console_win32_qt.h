#pragma once
#include "platform/console.h"

#include <QElapsedTimer>

// The run's console on Windows: a real console, through the plain Win32 functions of console_win32.h.
// The engine's process handle is kept, after the console is released too, so the completion watch
// can tell an engine still starting from one that has ended.
class WindowsConsole final : public Console {
public:
    WindowsConsole();
    ~WindowsConsole() override;

    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    EngineProcessState engineProcess() override;
    void release() override;

private:
    void* engine_ = nullptr;     // the process handle of the engine last started
    QElapsedTimer notStarted_;   // since the last start failed, while no engine is held
};
