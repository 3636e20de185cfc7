/*
 * Finds the executable's folder by following the /proc/self/exe link, empty where it is missing;
 * folder paths are returned unshortened.
 */
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

QString systemExecutableFolder()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (!self.exists())
        return {};
    return QDir::toNativeSeparators(QFileInfo(self.symLinkTarget()).absolutePath());
}

QString shortFolderPath(const QString& folder)
{
    return folder;
}
