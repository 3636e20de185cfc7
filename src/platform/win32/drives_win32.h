#pragma once
#include "platform/drives.h"

// The drive list on Windows: the logical drives, through the Win32 functions of api/drivelist.h.
class WindowsDriveSource final : public DriveSource {
public:
    QList<DriveEntry> drives() const override;
    bool isReady(const QString& name) const override;
};
