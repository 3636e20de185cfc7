/*
 * Turns a list of mounted volumes into the drive list and answers whether a drive is ready. The
 * mount table is a function, so another one can be given. Each call of drives or isReady reads it
 * again.
 */
#include "platform/posix/drives_posix.h"

#include <QSet>

#include <algorithm>
#include <QStorageInfo>

namespace {
// Kernel and helper file systems that hold no user folders; QStorageInfo already leaves out most.
bool isPseudoFileSystem(const QString& type)
{
    static const QSet<QString> pseudo = {
        QStringLiteral("proc"),      QStringLiteral("sysfs"),     QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),    QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"), QStringLiteral("pstore"),   QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),   QStringLiteral("configfs"),  QStringLiteral("fusectl"),
        QStringLiteral("mqueue"),    QStringLiteral("hugetlbfs"), QStringLiteral("bpf"),
        QStringLiteral("autofs"),    QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
        QStringLiteral("rpc_pipefs"), QStringLiteral("nsfs"),     QStringLiteral("squashfs"),
    };
    return pseudo.contains(type);
}

DriveEntry entryFor(const QString& rootPath, const QString& label)
{
    // "/media/usb" with the label "DATA" shows as "/media/usb [DATA]"; without a label it shows as
    // "/media/usb".
    QString text = rootPath;
    if (!label.isEmpty())
        text += QStringLiteral(" [") + label + QLatin1Char(']');
    // The two other fields both get the mount point unchanged.
    return DriveEntry{text, rootPath, rootPath};
}
} // namespace

QList<DriveEntry> drivesFromVolumes(const QList<VolumeFacts>& volumes)
{
    const QString root = QStringLiteral("/");
    QString rootLabel;
    // The root's label comes from the table; where "/" is listed more than once, the last label
    // wins.
    for (const VolumeFacts& v : volumes) {
        if (v.rootPath == root)
            rootLabel = v.label;
    }
    // "/" comes first even when the table does not list it.
    QList<DriveEntry> list{entryFor(root, rootLabel)};
    // Holding "/" from the start keeps a listed root from being added a second time.
    QSet<QString> seen{root};
    for (const VolumeFacts& v : volumes) {
        // Empty mount points, repeats (the first one counts) and pseudo file systems are skipped.
        if (v.rootPath.isEmpty() || seen.contains(v.rootPath) || isPseudoFileSystem(v.fileSystemType))
            continue;
        seen.insert(v.rootPath);
        list.append(entryFor(v.rootPath, v.label));
    }
    return list;
}

QList<VolumeFacts> systemMountTable()
{
    QList<VolumeFacts> facts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The type arrives as bytes and is read as Latin-1; a volume is ready only when it is both
        // valid and ready.
        facts.append(VolumeFacts{volume.rootPath(), volume.name(), QString::fromLatin1(volume.fileSystemType()),
                                 volume.isValid() && volume.isReady()});
    }
    return facts;
}

PosixDriveSource::PosixDriveSource(MountTable mountTable) : mountTable_(std::move(mountTable)) {}

QList<DriveEntry> PosixDriveSource::drives() const
{
    return drivesFromVolumes(mountTable_());
}

bool PosixDriveSource::isReady(const QString& name) const
{
    if (name == QLatin1String("/"))
        return true;
    // A mount point whose volume has gone is a plain folder of the volume below it: not this drive.
    const QList<VolumeFacts> volumes = mountTable_();
    return std::any_of(volumes.cbegin(), volumes.cend(),
                       [&name](const VolumeFacts& v) { return v.rootPath == name && v.ready; });
}
