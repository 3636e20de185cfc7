/*
 * Decides how the engine runs on POSIX and starts it. planEngineStart picks either the engine
 * itself or wine with the launcher, and checks what each choice needs. startEngineChild hands that
 * plan to startChild.
 */
#include "platform/posix/enginestart_posix.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The launcher's arguments travel as hexadecimal UTF-8: wine passes digits and letters unchanged.
QString hexUtf8(const QString& text)
{
    // "a b" becomes the UTF-8 bytes 61 20 62, which are sent as "612062".
    return QString::fromLatin1(text.toUtf8().toHex());
}
} // namespace

QString wineLauncherPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kWineLauncherFileName));
}

bool isWindowsExecutable(const QString& path)
{
    // Folders and missing files are not Windows programs; a file shorter than two bytes reads
    // short and does not match.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

EngineStart planEngineStart(const EngineCommand& command)
{
    // By default the command runs as it stands, with no problem found yet.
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
    const QString launcher = wineLauncherPath();
    if (!QFileInfo(launcher).isFile()) {
        start.problem = QStringLiteral("it is a Windows program, and running it here needs %1 beside the "
                                       "configurator, which is missing").arg(launcher);
        return start;
    }
    start.program = wine;
    // The engine's path is made absolute from the current working folder before it is encoded, and
    // its Windows arguments are sent as one text.
    start.arguments = QStringList{launcher, hexUtf8(QFileInfo(command.program).absoluteFilePath()),
                                  hexUtf8(command.windowsArguments)};
    return start;
}

QString whyEngineCannotStart(const QString& program)
{
    const QFileInfo info(program);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (info.isDir())
        return QStringLiteral("it is a folder, not a program");
    if (!info.isExecutable())
        return QStringLiteral("the file is not executable");
    return {};
}

pid_t startEngineChild(const EngineCommand& command, ChildStart start, QString* why)
{
    const EngineStart plan = planEngineStart(command); // native, or a Windows engine through wine
    *why = plan.problem;
    if (!why->isEmpty())
        return -1;
    start.program = plan.program;
    start.arguments = plan.arguments;
    return startChild(start, why);
}
