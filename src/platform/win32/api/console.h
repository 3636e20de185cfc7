#pragma once
// The run's console and the engine's start on Windows, as plain functions over the Win32 API so
// that they build with any Windows compiler, Qt or not.
#include <string>

namespace win32 {

// AllocConsole: this process gets a console, and the console's window opens.
void AllocateConsole();
// GetConsoleWindow, GetSystemMenu (revert = FALSE), DeleteMenu (SC_CLOSE, MF_BYCOMMAND).
void RemoveConsoleCloseCommand();
// FreeConsole: this process lets go of the console.
void ReleaseConsole();
// Writes a line of the configurator's own into the console, such as why the engine did not start.
void WriteConsoleLine(const std::wstring& line);
// The code page of this process's console output (GetConsoleOutputCP), which a console program
// writes its bytes in; the OEM code page (GetOEMCP), a new console's, when there is no console.
unsigned ConsoleOutputCodePage();

// GetShortPathNameW; the path unchanged when the file system has no short form for it.
std::wstring ShortPathOf(const std::wstring& path);
// Starts `application` with `commandLine` maximised (SW_SHOWMAXIMIZED) in this process's console
// and current folder. Returns the process's handle, which the caller keeps until CloseProcess, or
// null with the reason in `error`.
void* StartMaximised(const std::wstring& application, const std::wstring& commandLine,
                     std::wstring& error);

// Whether a started process runs, and once it has ended, its exit code and how long ago it ended.
struct ProcessEnd {
    bool running = false;
    unsigned long exitCode = 0;
    unsigned long long msSinceEnd = 0;
};
ProcessEnd ProcessStateOf(void* process);
void CloseProcess(void* process);
// The system's text for an error code.
std::wstring ErrorText(unsigned long code);

} // namespace win32
