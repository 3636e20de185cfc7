/*
 * Decides from its characters alone whether a job-file folder is already absolute and, if it is
 * not, prefixes the program folder.
 */
#include "jobfile/folderresolution.h"

#include <QDir>

namespace {
bool isSlash(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool isAbsoluteItem(const QString& item)
{
    if (item.contains(QLatin1Char(':')))
        return true;
    if (item.size() >= 2 && isSlash(item[0]) && isSlash(item[1]))
        return true;
#ifndef Q_OS_WIN
    if (item.startsWith(QLatin1Char('/')))
        return true;
#endif
    return false;
}
} // namespace

QString resolveJobFolder(const QString& item, const QString& programFolder)
{
    if (isAbsoluteItem(item))
        return item;
    // "src" with program folder /opt/app gives /opt/app/src on POSIX.
    return programFolder + QDir::separator() + item;
}
