#pragma once
#include "platform/console.h"
#include "platform/posix/childprocess.h"

// What actually runs when the engine is started on POSIX. The engine is normally a native program,
// started directly with its arguments. A real user's Varnel.exe is a Windows program (it starts with
// "MZ"); it runs through wine, found on PATH, in the same working folder and console, and must get
// the same raw command line as on Windows. Wine would escape the quotes of its argument, so wine runs
// the launcher that lies beside the configurator, which builds that line and starts the engine with
// it (src/winelauncher). Every start of the engine on POSIX goes through this one decision; the
// console and the command line's run both start the engine through startEngineChild.
struct EngineStart {
    QString program;       // what is executed: the engine itself, or wine
    QStringList arguments; // the engine's arguments; through wine, the launcher and what it needs
    QString problem;       // why the engine cannot be started; empty when it can
};

// The launcher of a Windows engine under wine, beside the configurator's executable.
inline constexpr char kWineLauncherFileName[] = "varnel-launch.exe";
QString wineLauncherPath();

EngineStart planEngineStart(const EngineCommand& command);

// True when the file begins with "MZ", the mark of a Windows (or DOS) executable.
bool isWindowsExecutable(const QString& path);

// Why `program` cannot be started, or an empty text when it looks startable.
QString whyEngineCannotStart(const QString& program);

// The one start of the engine on POSIX, for the console and for the command line's run: the
// command's program with its arguments (a Windows engine through wine, as planEngineStart decides),
// in a session of its own, with the output `start` names (its program and arguments are filled in
// here). Returns the process id, or -1 with the reason in `why`.
pid_t startEngineChild(const EngineCommand& command, ChildStart start, QString* why);
