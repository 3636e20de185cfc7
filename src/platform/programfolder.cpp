#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

QString executableFolder(const char* argv0)
{
    const QString folder = systemExecutableFolder();
    if (!folder.isEmpty())
        return folder;
    return QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath());
}
