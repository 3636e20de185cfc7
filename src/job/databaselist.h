#pragma once
#include <QString>
#include <QStringList>
#include <QList>

struct DatabaseEntry {
    QString Name;
    QString Type;
    QString ConnectionString;
    bool operator==(const DatabaseEntry&) const = default;
};

// The job's databases, indexed 0..n-1 in the order added or loaded. Entries with an empty name are
// held like any other but are neither listed nor written to the job file.
class DatabaseList {
public:
    int count() const { return int(entries_.size()); }
    const DatabaseEntry& at(int index) const { return entries_.at(index); }
    const QList<DatabaseEntry>& entries() const { return entries_; }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }

    void AddDatabase(const QString& name, const QString& type, const QString& connectionString);
    void UpdateDatabase(int index, const QString& name, const QString& type, const QString& connectionString);
    void RemoveDatabase(int index);
    void ClearDatabases();

    // One line per entry with a name: Name + " - " + Type.
    QStringList listing() const;
    // Index of the entry shown on the given row of the listing, or -1 when the row shows none.
    int indexOfListedRow(int row) const;
    // Bumped on every change, so views can skip rebuilding an unchanged listing.
    quint64 revision() const { return revision_; }

private:
    QList<DatabaseEntry> entries_;
    quint64 revision_ = 0;
};
