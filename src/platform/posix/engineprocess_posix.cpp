#include "platform/engineprocess.h"

#include "platform/posix/console_posix.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

QString SetUpEngineProcess(QProcess& engine, const EngineCommand& command)
{
    const QString problem = WhyEngineCannotStart(command.program);
    if (!problem.isEmpty())
        return problem;
    engine.setProgram(command.program);
    engine.setArguments(command.arguments);
    engine.setWorkingDirectory(QDir::currentPath());
    engine.setStandardInputFile(QProcess::nullDevice());
    return {};
}

void MakeEngineGroupLeader(QProcess& engine)
{
    // Runs in the child between fork and exec: only async-signal-safe calls.
    engine.setChildProcessModifier([] {
        ::setpgid(0, 0);
#ifdef Q_OS_LINUX
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    });
}

void EndEngineGroup(QProcess& engine, int graceMs)
{
    const pid_t group = pid_t(engine.processId());
    if (group <= 0)
        return;
    ::kill(-group, SIGTERM);
    if (!engine.waitForFinished(graceMs))
        ::kill(-group, SIGKILL);
    // Processes the engine started may outlive it; the group goes as a whole. The group's number
    // cannot have been taken by another process while any member of it is left.
    ::kill(-group, SIGKILL);
    engine.waitForFinished(-1);
}
