#pragma once
// The shell and the help viewer of the platform the program is built for.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/desktop/shell_win32.h"
using SystemShell = WindowsShell;
using SystemHelpViewer = WindowsHelpViewer;
#else
#include "platform/desktop/shell_posix.h"
#include "platform/posix/desktopopener.h"
using SystemShell = DesktopShell;
using SystemHelpViewer = DesktopHelpViewer;
#endif
