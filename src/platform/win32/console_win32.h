#pragma once
#include "platform/console.h"

#include <QElapsedTimer>

#include <vector>

// The run's console on Windows: a real console, through the Win32 functions of api/console.h and
// api/process.h.
// The process handles of the engines started in it are kept, after the console is released too, so
// the completion watch can tell an engine still starting from one that has ended, and sees an engine
// still at work after one started later (Run given again during a run) has ended.
class WindowsConsole final : public Console {
public:
    WindowsConsole();
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    EngineProcessState engineProcess() override;
    void release() override;

private:
    void closeEndedEngines();

    std::vector<void*> engines_; // the process handles of the engines started, while they may run
    QElapsedTimer notStarted_;   // since the last start that failed (or since the console was made)
};
