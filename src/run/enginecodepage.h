#pragma once
#include "text/codepage.h"

#include <QString>

// The code page the engine Varnel.exe of `programFolder` reads its job file in (and writes its log
// in), from the system, the engine and the environment as they are now:
//   - on Windows, the ANSI code page;
//   - on Linux, for a Windows engine (a file that starts with "MZ", run through wine), the ANSI
//     code page wine gives it in this environment (wineAnsiCodePage); the same when there is no
//     engine yet, since the engine is a Windows program;
//   - on Linux, for a native engine, the locale's character set.
CodePage engineCodePage(const QString& programFolder);

// The code page of what the engine of `programFolder` writes to its console, by the same decision:
//   - on Windows, the console's output code page (GetConsoleOutputCP; the OEM code page, a new
//     console's, when this process has no console);
//   - on Linux, for a Windows engine (or none yet), the OEM code page wine gives it in this
//     environment (wineOemCodePage): its launcher gives it a console of its own, as the
//     configurator's console is on Windows, and that console's code page is the OEM one;
//   - on Linux, for a native engine, the locale's character set.
// A line of its output that is valid UTF-8 is read as UTF-8 all the same (ConsoleOutputDecoder).
CodePage engineConsoleCodePage(const QString& programFolder);
