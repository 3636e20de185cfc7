/*
 * Turns a job's settings into texts that can be compared. describeField renders one field by its
 * kind, describeSetting looks up one key, and describeJob lists every field of the field table in
 * its order, then the databases.
 */
#include "support/jobdescription.h"

namespace {
QString describeField(const JobSettings& job, const FieldInfo& info)
{
    if (isTextKind(info.kind))
        return job.text(info.field);
    if (info.kind == FieldKind::FolderList)
        return job.list(info.field).join(QLatin1Char(';'));
    if (info.kind == FieldKind::Choice)
        return job.choiceText(info.field);
    // Any kind not matched above is read as a flag.
    return job.flag(info.field) ? QStringLiteral("yes") : QStringLiteral("no");
}

QString describeDatabases(const DatabaseList& databases)
{
    QStringList entries;
    for (const DatabaseEntry& e : databases.entries())
        entries.append(e.Name + QLatin1Char(',') + e.Type + QLatin1Char(',') + e.ConnectionString);
    return entries.join(QStringLiteral(" || "));
}
} // namespace

QString describeSetting(const JobSettings& job, const QString& key)
{
    if (key == QLatin1String("Databases"))
        return describeDatabases(job.databases());
    for (const FieldInfo& info : allFields()) {
        if (key == QLatin1String(info.key))
            return describeField(job, info);
    }
    // An unknown key gives a marker text, so it never compares equal to a setting whose value is
    // empty.
    return QStringLiteral("<no such setting: %1>").arg(key);
}

QStringList describeJob(const JobSettings& job)
{
    QStringList all;
    for (const FieldInfo& info : allFields())
        all.append(QLatin1String(info.key) + QLatin1Char('=') + describeField(job, info));
    // Databases come last, after every field of the table, whatever the table's order.
    all.append(QStringLiteral("Databases=") + describeDatabases(job.databases()));
    return all;
}
