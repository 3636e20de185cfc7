#pragma once
#include "platform/drives.h"

#include <functional>

// What the drive list needs to know of one mounted volume.
struct VolumeFacts {
    QString rootPath;       // the mount point
    QString label;          // the volume label, empty when it has none
    QString fileSystemType; // e.g. "ext4", "vfat", "proc"
    bool ready = true;      // the volume can be read now
};

// The mounted volumes, as the system's mount table lists them.
using MountTable = std::function<QList<VolumeFacts>()>;
QList<VolumeFacts> systemMountTable();

// The drive list for the given volumes: "/" first, then each other volume once, in the order given,
// leaving out pseudo file systems. An entry shows its mount point, and its label in brackets where it
// has one; its name is the mount point as it stands.
QList<DriveEntry> drivesFromVolumes(const QList<VolumeFacts>& volumes);

// The drives of a mount table (the system's unless one is given). "/" is always ready: it is where
// the process's folders begin, also where it is no mount point (a chroot, some sandboxes). Any other
// drive is ready while the mount table lists it with a volume that can be read.
class PosixDriveSource final : public DriveSource {
public:
    explicit PosixDriveSource(MountTable mountTable = systemMountTable);
    QList<DriveEntry> drives() const override;
    bool isReady(const QString& name) const override;

private:
    MountTable mountTable_;
};
