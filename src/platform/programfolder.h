#pragma once
#include <QString>

// The folder that holds the running program, in native form, as the platform means it: on Windows
// the folder of the module's own file (GetModuleFileNameW), on Linux that of /proc/self/exe. Never
// the current folder, and argv[0] only where the system offers neither. Safe before any Qt
// application object exists.
QString executableFolder(const char* argv0);
// The folder as the system says it (programfolder_posix.cpp, programfolder_win32.cpp); empty when
// it cannot.
QString systemExecutableFolder();
