#pragma once
// The drive list of the platform the program is built for, under one name for SystemServices.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/win32/drives_win32.h"
using SystemDriveSource = WindowsDriveSource;
#else
#include "platform/posix/drives_posix.h"
using SystemDriveSource = PosixDriveSource;
#endif
