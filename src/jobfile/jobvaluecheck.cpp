/*
 * Finds the first value the writer would write that holds a line break and words the message about
 * it. Text fields are checked first, then folder-list rows, then the databases, so that order
 * decides which setting is named. It uses the same isWritten rule as the writer, so a value that
 * is not written never blocks a save. LineBreakCheck turns a field key into the user's name for
 * the setting through `names`.
 */
#include "jobfile/jobvaluecheck.h"

#include "jobfile/writerule.h"
#include "text/linebreaks.h"

namespace {
class LineBreakCheck {
public:
    explicit LineBreakCheck(const SettingNames& names) : names_(names) {}

    // An item, when given, names the folder row or database concerned. withVisibleLineBreaks makes
    // the break show in the message.
    QString problemFor(const char* key, const QString& item = QString()) const
    {
        const QString setting = names_.of(QString::fromLatin1(key));
        const QString which = item.isEmpty() ? QStringLiteral("The setting \"%1\"").arg(setting)
                                             : QStringLiteral("The setting \"%1\" (\"%2\")")
                                                   .arg(setting, withVisibleLineBreaks(item));
        return which + QStringLiteral(" holds a line break, and every setting of a job file must stay on one line. "
                                      "The job was not saved; the job file was left as it was.");
    }

    QString databaseProblem(const DatabaseList& databases) const
    {
        for (const DatabaseEntry& e : databases.entries()) {
            // This matches addDatabases, which skips nameless entries.
            if (e.Name.isEmpty())
                continue; // not written
            if (containsLineBreak(e.Name))
                return problemFor("Database", e.Name);
            // The entry is named by its name, which holds no line break here.
            if (containsLineBreak(e.Type))
                return problemFor("DatabaseTypes", e.Name);
            if (containsLineBreak(e.ConnectionString))
                return problemFor("DSN", e.Name);
        }
        return {};
    }

private:
    // Held by reference: the check must not outlive the SettingNames it was given.
    const SettingNames& names_;
};
} // namespace

QString jobLineBreakProblem(const JobSettings& job, const SettingNames& names)
{
    const LineBreakCheck check(names);
    // The texts the writer writes, then the folders, each in the job file's order.
    for (const FieldInfo& info : allFields()) {
        // Only values that are written and hold a line break are refused.
        if (isTextKind(info.kind) && isWritten(job, info) && containsLineBreak(job.text(info.field)))
            return check.problemFor(info.key);
    }
    for (const FieldInfo& info : allFields()) {
        if (info.kind != FieldKind::FolderList || !isWritten(job, info))
            continue;
        for (const QString& row : job.list(info.field)) {
            if (containsLineBreak(row))
                return check.problemFor(info.key, row);
        }
    }
    return check.databaseProblem(job.databases());
}
