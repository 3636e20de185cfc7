#pragma once
// The Qt face of the Windows drive list, kept in a header so that the Qt-free check of win32/*.cpp
// does not see it; included only by Windows builds.
#include "platform/drives.h"
#include "platform/win32/drives_win32.h"

class Win32DriveSource final : public DriveSource {
public:
    QList<DriveEntry> drives() const override
    {
        QList<DriveEntry> list;
        for (const Win32Drive& d : listLogicalDrives()) {
            list.append(DriveEntry{QString::fromStdWString(d.text), QString::fromStdWString(d.name),
                                   QString::fromStdWString(d.rootPath)});
        }
        return list;
    }
    bool isReady(const QString& name) const override { return isDriveReady(name.toStdWString()); }
};
