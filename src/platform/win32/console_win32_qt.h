#pragma once
#include "platform/console.h"

// The run's console on Windows: a real console, through the plain Win32 functions of console_win32.h.
class WindowsConsole final : public Console {
public:
    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    void release() override;
};
