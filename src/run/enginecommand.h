#pragma once
#include "platform/console.h"

// The engine's file name in the program folder.
inline constexpr char kEngineFileName[] = "Varnel.exe";

// The engine's start for a job: "<short program folder><separator>Varnel.exe" with the one argument
// "--c=<jobFileName>", the job file's name ("<ProjectName>.ini", or the existing file of that name in
// another letter case) relative to the working folder. The Windows command line quotes both the
// executable's path (a path with spaces must not start another program) and the job file's name:
// "<folder>\Varnel.exe" --c="<jobFileName>". A Windows engine on Linux gets the same line under wine
// (platform/posix/enginestart_posix.h).
EngineCommand buildEngineCommand(const QString& shortProgramFolder, const QString& jobFileName);
