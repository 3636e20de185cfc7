#pragma once
// The shell and the help viewer of the platform the program is built for.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/win32/shell_win32.h"
using SystemShell = WindowsShell;
using SystemHelpViewer = WindowsHelpViewer;
#else
#include "platform/posix/desktopopener.h"
#include "platform/posix/shell_posix.h"
using SystemShell = DesktopShell;
using SystemHelpViewer = DesktopHelpViewer;
#endif
