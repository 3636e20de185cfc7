// Qt adapter over console_win32.h; built only for Windows, so the compile check of the plain
// Win32 code leaves it out.
#include "platform/win32/console_win32_qt.h"

#include "platform/win32/console_win32.h"

QString WindowsConsole::shortFolderPath(const QString& folder)
{
    return QString::fromStdWString(win32::ShortPathOf(folder.toStdWString()));
}

void WindowsConsole::allocate()
{
    win32::AllocateConsole();
}

void WindowsConsole::removeCloseCommand()
{
    win32::RemoveConsoleCloseCommand();
}

void WindowsConsole::startEngine(const EngineCommand& command)
{
    std::wstring error;
    if (!win32::StartMaximised(command.program.toStdWString(), command.commandLine.toStdWString(), error))
        win32::WriteConsoleLine(L"Could not start the engine " + command.program.toStdWString() + L": "
                                + error);
}

void WindowsConsole::release()
{
    win32::ReleaseConsole();
}
