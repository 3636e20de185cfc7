#include "run/completionwatch.h"

#include "platform/console.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

QString EngineLockFilePath(const QString& programFolder)
{
    const QString separator = QDir::separator();
    const QString name = QString::fromLatin1(kEngineLockFileName);
    return programFolder.endsWith(separator) ? programFolder + name : programFolder + separator + name;
}

bool CompletionWatchTick(const EngineRunWiring& wiring)
{
    if (QFileInfo::exists(EngineLockFilePath(wiring.programFolder))) {
        wiring.timer->setInterval(wiring.pollIntervalMs);
        return false;
    }
    wiring.enableJobCommands();
    wiring.timer->stop();
    wiring.timer->setInterval(wiring.firstIntervalMs);
    wiring.console->release();
    return true;
}
