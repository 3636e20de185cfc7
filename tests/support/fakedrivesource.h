#pragma once
#include "platform/drives.h"

#include <QSet>

// Drives as a test sets them up; a drive is ready unless its name is in notReady.
class FakeDriveSource final : public DriveSource {
public:
    QList<DriveEntry> entries;
    QSet<QString> notReady;

    QList<DriveEntry> drives() const override { return entries; }
    bool isReady(const QString& name) const override { return !notReady.contains(name); }
};
