/*
 * Turns a job into its job file and writes it. BuildJobFileText writes two "#" lines, the written
 * fields in field-table order, two fixed lines, then the databases. EncodeJobFile refuses in a
 * fixed order: a save problem (name, then line breaks), then a character the code page cannot
 * hold, then text that would not decode back the same. SaveJobFile writes only bytes that passed
 * all of these. Its short overload first finds the target name in the current folder.
 */
#include "jobfile/jobfilewriter.h"

#include "jobfile/jobencodingcheck.h"
#include "jobfile/jobfilename.h"
#include "jobfile/jobvaluecheck.h"
#include "jobfile/writerule.h"
#include "platform/sentenceend.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

QString keyOf(Field f)
{
    // The field key "ProjectName" gives "[ProjectName] = "; the reader drops the brackets and
    // lower-cases the key.
    return QLatin1Char('[') + QLatin1String(fieldInfo(f).key) + QStringLiteral("] = ");
}

void addLine(QString& out, Field f, const QString& value)
{
    out += keyOf(f);
    out += value;
    out += kLineEnd;
}

// Rows in order, "|" between them; empty rows are left out.
QString joinFolders(const QStringList& rows)
{
    // Room for every row plus one separator each, an upper bound, since empty rows are skipped.
    qsizetype size = 0;
    for (const QString& row : rows)
        size += row.size() + 1;
    QString value;
    value.reserve(size);
    for (const QString& row : rows) {
        if (!row.isEmpty()) {
            value += row;
            value += QLatin1Char('|');
        }
    }
    // Removes the trailing "|"; an empty result stays empty. Rows "C:\a", "" and "D:\b" give
    // "C:\a|D:\b".
    value.chop(1);
    return value;
}

// The three database lines; an entry without a name is in none of them, so positions stay aligned.
void addDatabases(QString& out, const DatabaseList& databases)
{
    QString names, types, connections;
    for (const DatabaseEntry& e : databases.entries()) {
        // Skipping a nameless entry in all three lists keeps position i the same entry on every
        // line, which is how the reader pairs them. Empty types or connection strings still take
        // their slot, for example "|".
        if (e.Name.isEmpty())
            continue;
        names += e.Name + QLatin1Char('|');
        types += e.Type + QLatin1Char('|');
        connections += e.ConnectionString + QLatin1Char('|');
    }
    // With no named entry no database lines are written, and the reader then clears the databases
    // when it loads the file.
    if (names.isEmpty())
        return;
    names.chop(1);
    types.chop(1);
    connections.chop(1);
    out += QStringLiteral("[Database] = ") + names + kLineEnd;
    out += QStringLiteral("[DatabaseTypes] = ") + types + kLineEnd;
    out += QStringLiteral("[DSN] = ") + connections + kLineEnd;
}

// A setting's value as its job-file line holds it.
QString valueOf(const JobSettings& job, const FieldInfo& info)
{
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        return job.text(info.field);
    case FieldKind::FolderList:
        return joinFolders(job.list(info.field));
    case FieldKind::FlagOffUnlessYes:
    case FieldKind::FlagOnUnlessNo:
    case FieldKind::SourceOption:
        // Flags are always written as "yes" or "no", which every flag kind reads back as the same
        // state.
        return job.flag(info.field) ? QStringLiteral("yes") : QStringLiteral("no");
    case FieldKind::Choice:
        return job.choiceText(info.field);
    }
    return {};
}
} // namespace

QString BuildJobFileText(const JobSettings& job, const AppInfo& info)
{
    QString out;
    // These lines start with "#", so the reader's filter, which needs "[" after leading
    // whitespace, skips them.
    out += QLatin1Char('#') + info.AppTitle + QLatin1Char(' ') + info.AppVersion + kLineEnd;
    out += QLatin1Char('#') + info.ProductPageUrl + kLineEnd;
    for (const FieldInfo& setting : allFields()) {
        if (isWritten(job, setting))
            addLine(out, setting.field, valueOf(job, setting));
    }
    // Written on every save, after the fields and before the databases, whatever the job holds.
    out += QStringLiteral("[Verbose] = yes") + kLineEnd;
    out += QStringLiteral("[CreateLogFile] = yes") + kLineEnd;
    addDatabases(out, job.databases());
    return out;
}

QString jobSaveProblem(const JobSettings& job, const SettingNames& names)
{
    // The project name is checked first, so its message wins over a line-break problem.
    if (QString problem = jobFileNameProblem(job.text(Field::ProjectName)); !problem.isEmpty())
        return problem;
    return jobLineBreakProblem(job, names);
}

JobFileBytes EncodeJobFile(const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                           const SettingNames& names)
{
    if (QString problem = jobSaveProblem(job, names); !problem.isEmpty())
        return {{}, problem};
    const QString text = BuildJobFileText(job, info);
    EncodedText encoded = encodeText(text, codePage);
    if (!encoded.ok())
        return {{}, jobEncodingProblem(text, encoded.unwritable, codePage, names)};
    // Load must read back what Save wrote.
    if (const QString back = decodeText(encoded.bytes, codePage); back != text) {
        // This is the first index where the two texts differ. When one is a prefix of the other,
        // the index is the shorter one's length.
        const auto differs = std::mismatch(text.cbegin(), text.cend(), back.cbegin(), back.cend()).first;
        return {{}, jobReadBackProblem(text, differs - text.cbegin(), codePage, names)};
    }
    return {std::move(encoded.bytes), {}};
}

JobFileOutcome SaveJobFile(const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                           const SettingNames& names)
{
    // The target is looked up here, at the time of the save, in the current working folder.
    return SaveJobFile(job, info, codePage, jobFileTarget(QDir::currentPath(), job.text(Field::ProjectName)).fileName,
                       names);
}

JobFileOutcome SaveJobFile(const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                           const QString& fileName, const SettingNames& names)
{
    const JobFileBytes encoded = EncodeJobFile(job, info, codePage, names);
    if (!encoded.problem.isEmpty())
        return {false, encoded.problem, {}};

    // The file name is resolved against the current folder; the absolute path serves the write and
    // the error message.
    const QString path = QDir::current().absoluteFilePath(fileName);
    QSaveFile file(path);
    const QByteArray& bytes = encoded.bytes;
    // Unbuffered, so a short write (a full disk) is seen here and the old file is kept.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
                         && file.error() == QFileDevice::NoError && file.commit();
    if (written)
        return {true, {}, fileName};
    // The file name is returned on failure as well, so the caller knows which file was attempted.
    return {false,
            QStringLiteral("The job file \"%1\" could not be written: %2 The file was left as it was.")
                .arg(QDir::toNativeSeparators(path), asSentenceEnd(file.errorString())),
            fileName};
}
