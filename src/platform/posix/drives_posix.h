#pragma once
#include "platform/drives.h"

// What the drive list needs to know of one mounted volume.
struct VolumeFacts {
    QString rootPath;       // the mount point
    QString label;          // the volume label, empty when it has none
    QString fileSystemType; // e.g. "ext4", "vfat", "proc"
};

// The drive list for the given volumes: "/" first, then each other volume once, in the order given,
// leaving out pseudo file systems. An entry shows its mount point, and its label in brackets where it
// has one; its name is the mount point as it stands.
QList<DriveEntry> drivesFromVolumes(const QList<VolumeFacts>& volumes);

// The mounted volumes as QStorageInfo reports them; readiness from the volume itself.
class PosixDriveSource final : public DriveSource {
public:
    QList<DriveEntry> drives() const override;
    bool isReady(const QString& name) const override;
};
