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
