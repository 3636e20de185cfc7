#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

QString executableFolder(const char* argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QDir::toNativeSeparators(QFileInfo(self.symLinkTarget()).absolutePath());
    return QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath());
}
