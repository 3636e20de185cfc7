#pragma once
#include <QList>
#include <QString>

// One entry of the folder picker's drive list.
struct DriveEntry {
    QString text;     // what the drive list shows, e.g. "c: [System]" or "/media/stick [STICK]"
    QString name;     // the drive's name in captions and readiness questions, e.g. "C:" or "/media/stick"
    QString rootPath; // the folder at the top of the drive's folder tree
};

// The machine's drives and whether each can be read now. Readiness is asked afresh at every drive
// change, because a removable drive can gain or lose its medium while the picker is open.
class DriveSource {
public:
    virtual ~DriveSource() = default;
    virtual QList<DriveEntry> drives() const = 0;
    virtual bool isReady(const QString& name) const = 0;
};
