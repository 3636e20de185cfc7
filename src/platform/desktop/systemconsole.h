#pragma once
// The console of the platform the program is built for, under one name for SystemServices.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/win32/console_win32.h"
using SystemConsole = WindowsConsole;
#else
#include "platform/desktop/console_posix.h"
using SystemConsole = PosixConsole;
#endif
