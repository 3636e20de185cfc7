#pragma once
// The drive list of the platform the program is built for.
#ifdef _WIN32
#include "platform/win32/drives_win32_qt.h"
using SystemDriveSource = Win32DriveSource;
#else
#include "platform/posix/drives_posix.h"
using SystemDriveSource = PosixDriveSource;
#endif
