#pragma once
#include "platform/drives.h"

// The drive list on Windows: the logical drives, through the plain Win32 functions of drives_win32.h.
class WindowsDriveSource final : public DriveSource {
public:
    QList<DriveEntry> drives() const override;
    bool isReady(const QString& name) const override;
};
