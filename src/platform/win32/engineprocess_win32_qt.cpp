#include "platform/engineprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString SetUpEngineProcess(QProcess& engine, const EngineCommand& command)
{
    if (!QFileInfo(command.program).isFile())
        return QStringLiteral("the file does not exist");
    engine.setProgram(command.program);
    // The command line exactly as the console's start passes it, after the quoted program.
    const qsizetype afterProgram = command.commandLine.indexOf(QChar(34), 1) + 2;
    engine.setNativeArguments(command.commandLine.mid(afterProgram));
    engine.setWorkingDirectory(QDir::currentPath());
    engine.setStandardInputFile(QProcess::nullDevice());
    return {};
}

void MakeEngineGroupLeader(QProcess&)
{
    // Windows has no process groups to set up here; EndEngineGroup ends the engine's own process.
}

void EndEngineGroup(QProcess& engine, int graceMs)
{
    engine.kill();
    engine.waitForFinished(graceMs);
}
