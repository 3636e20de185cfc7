#include "platform/win32/api/console.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32 {

void AllocateConsole()
{
    AllocConsole(); // fails harmlessly when the process already has one: Run during a run reuses it
}

void RemoveConsoleCloseCommand()
{
    HWND console = GetConsoleWindow();
    HMENU menu = GetSystemMenu(console, FALSE);
    DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
}

void ReleaseConsole()
{
    FreeConsole();
}

void WriteConsoleLine(const std::wstring& line)
{
    // CONOUT$ reaches the console even when this GUI process's standard handles lead elsewhere.
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return;
    const std::wstring text = line + L"\r\n";
    DWORD written = 0;
    WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(out);
}

unsigned ConsoleOutputCodePage()
{
    const UINT page = GetConsoleOutputCP();
    return page != 0 ? page : GetOEMCP();
}

} // namespace win32
