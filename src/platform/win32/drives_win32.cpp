/*
 * Turns each logical drive of the Win32 list, in its order, into a DriveEntry of text, name and
 * root path; readiness is asked by drive name.
 */
#include "platform/win32/drives_win32.h"

#include "platform/win32/api/drivelist.h"

QList<DriveEntry> WindowsDriveSource::drives() const
{
    QList<DriveEntry> list;
    for (const Win32Drive& d : listLogicalDrives()) {
        list.append(DriveEntry{QString::fromStdWString(d.text), QString::fromStdWString(d.name),
                               QString::fromStdWString(d.rootPath)});
    }
    return list;
}

bool WindowsDriveSource::isReady(const QString& name) const
{
    return isDriveReady(name.toStdWString());
}
