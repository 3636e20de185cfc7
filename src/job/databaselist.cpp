/*
 * Holds the job's database entries in order and bumps revision_ on every change that passes its
 * index check.
 */
#include "job/databaselist.h"

void DatabaseList::AddDatabase(const QString& name, const QString& type, const QString& connectionString)
{
    entries_.append(DatabaseEntry{name, type, connectionString});
    ++revision_;
}

void DatabaseList::UpdateDatabase(int index, const QString& name, const QString& type,
                                  const QString& connectionString)
{
    // An index out of range changes nothing and leaves the revision as it was.
    if (!isValidIndex(index))
        return;
    entries_[index] = DatabaseEntry{name, type, connectionString};
    ++revision_;
}

void DatabaseList::RemoveDatabase(int index)
{
    if (!isValidIndex(index))
        return;
    entries_.removeAt(index);
    ++revision_;
}

void DatabaseList::ClearDatabases()
{
    // Clearing bumps the revision even when the list is already empty.
    entries_.clear();
    ++revision_;
}

QStringList DatabaseList::listing() const
{
    QStringList lines;
    lines.reserve(entries_.size());
    for (const DatabaseEntry& e : entries_) {
        // Unnamed entries are skipped, so listing rows and entry indices can differ.
        if (!e.Name.isEmpty())
            lines.append(e.Name + QStringLiteral(" - ") + e.Type);
    }
    return lines;
}

int DatabaseList::indexOfListedRow(int row) const
{
    if (row < 0)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (entries_[i].Name.isEmpty())
            continue;
        // Counts named entries down from row. E.g. for entries "A", "", "B" and row 1: A brings
        // row to 0, the unnamed entry is skipped, and B returns index 2.
        if (row-- == 0)
            return i;
    }
    return -1;
}
