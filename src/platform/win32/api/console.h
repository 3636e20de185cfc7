#pragma once
// The run's console on Windows, as plain functions over the Win32 API, so that they build with any
// Windows compiler, Qt or not.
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

} // namespace win32
