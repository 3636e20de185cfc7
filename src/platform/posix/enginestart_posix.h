#pragma once
#include "platform/console.h"

// What actually runs when the engine is started on POSIX. The engine is normally a native program,
// started directly; a real user's Varnel.exe is a Windows program (it starts with "MZ"), which runs
// through wine, found on PATH, with the same argument, working folder and console. Every start of
// the engine on POSIX goes through this one decision.
struct EngineStart {
    QString program;       // what is executed: the engine itself, or wine
    QStringList arguments; // the engine's arguments, after the engine's own path when through wine
    QString problem;       // why the engine cannot be started; empty when it can
};

EngineStart planEngineStart(const EngineCommand& command);

// True when the file begins with "MZ", the mark of a Windows (or DOS) executable.
bool isWindowsExecutable(const QString& path);
