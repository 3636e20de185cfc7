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
// `folder` as the engine's command line names it: its short form (8.3 names, no spaces) on Windows
// where the volume has short names, else the folder itself; POSIX file systems have no short names.
QString shortFolderPath(const QString& folder);
