#include "run/enginecommand.h"

#include <QDir>

namespace {
QString joinFolder(const QString& folder, const QString& name)
{
    const QString separator = QDir::separator();
    if (folder.endsWith(separator))
        return folder + name;
    return folder + separator + name;
}
} // namespace

EngineCommand BuildEngineCommand(const QString& shortProgramFolder, const QString& projectName)
{
    const QChar quote(34);
    EngineCommand command;
    command.program = joinFolder(shortProgramFolder, QString::fromLatin1(kEngineFileName));
    const QString jobFile = projectName + QStringLiteral(".ini");
    command.arguments = QStringList{QStringLiteral("--c=") + jobFile};
    command.commandLine =
        quote + command.program + quote + QStringLiteral(" --c=") + quote + jobFile + quote;
    return command;
}
