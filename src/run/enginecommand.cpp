/*
 * Builds the engine's command for a job in two forms: a program with an argument list, and one
 * quoted Windows command line.
 */
#include "run/enginecommand.h"

#include <QDir>

namespace {
QString joinFolder(const QString& folder, const QString& name)
{
    const QString separator = QDir::separator();
    // The separator is added only when the folder lacks a trailing one, so "C:\P\" and "C:\P" both
    // give "C:\P\Varnel.exe".
    if (folder.endsWith(separator))
        return folder + name;
    return folder + separator + name;
}
} // namespace

EngineCommand buildEngineCommand(const QString& shortProgramFolder, const QString& jobFileName)
{
    const QChar quote(34);
    EngineCommand command;
    command.program = joinFolder(shortProgramFolder, QString::fromLatin1(kEngineFileName));
    // The argument list holds the name unquoted as its single element; only the Windows string
    // wraps it in `quote`.
    command.arguments = QStringList{QStringLiteral("--c=") + jobFileName};
    command.windowsArguments = QStringLiteral("--c=") + quote + jobFileName + quote;
    command.commandLine = windowsCommandLine(command.program, command.windowsArguments);
    return command;
}
