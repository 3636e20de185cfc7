#include "platform/posix/enginestart_posix.h"

#include "platform/posix/console_posix.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool isWindowsExecutable(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

EngineStart planEngineStart(const EngineCommand& command)
{
    EngineStart start{command.program, command.arguments, {}};
    // Wine needs no execute permission on the file, so a Windows program is recognised first.
    if (!isWindowsExecutable(command.program)) {
        start.problem = whyEngineCannotStart(command.program);
        return start;
    }
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty()) {
        start.problem = QStringLiteral("it is a Windows program, and running it here needs wine, which "
                                       "was not found on PATH (Debian's package: wine)");
        return start;
    }
    start.program = wine;
    start.arguments = QStringList{command.program} + command.arguments;
    return start;
}
