// Any bytes as a job file, in the code page the first byte picks: read into a fresh job, written back
// out as Save writes it, and read again. The second job must equal the first: whatever the reader
// accepts, Save keeps or refuses (a character the code page cannot hold, a line break in a folder list
// or a database, a name); a text setting comes from the reader as its one-line box holds it. The known
// changes are those of the file format: an empty folder is written empty and reads back as the
// program folder; with HTML Help off the writer leaves out its program and display type; and it
// writes no line for HyperlinkInSourceCode (ColorCodeInSourceCode's line says it), nor a database
// entry without a name. What is left out reads back as after a reset, with the source-code option
// pair's rule applied. An entry that the dropped ones leave first or last in the database lines
// loses the spaces at that end of its values, as every value read does.
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/folderresolution.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "text/codepage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const QString kProgramFolder = QStringLiteral("/opt/varnel");

// Single-byte, double-byte and UTF-8 engines.
const CodePage kCodePages[] = {CodePage::windows(1252), CodePage::windows(1251), CodePage::windows(932),
                               CodePage::windows(CodePage::kUtf8)};

void readInto(JobSettings& job, const QByteArray& bytes, const CodePage& codePage)
{
    job.ResetJob();
    ApplyJobFileBytes(job, bytes, kProgramFolder, codePage);
}

// Stops the run with the setting that differs, so the input is kept as a finding.
[[noreturn]] void differs(const char* key, const QString& first, const QString& second)
{
    // Escaped, so that control characters and NULs show.
    const auto shown = [](const QString& text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding(" /:;,.=|[]")); };
    std::fprintf(stderr, "read, write, read changed %s: [%s] became [%s]\n", key, qPrintable(shown(first)),
                 qPrintable(shown(second)));
    std::abort();
}

const JobSettings& defaults()
{
    static JobSettings job;
    static const bool reset = (job.ResetJob(), true);
    (void)reset;
    return job;
}

// The field as the first job's file, once written, gives it back.
const JobSettings& writtenSource(const JobSettings& first, Field f)
{
    const bool leftOut = (f == Field::HTMLHelpProg || f == Field::HTMLHelpDisplayType)
                         && !first.flag(Field::HTMLHelpOutput);
    return leftOut ? defaults() : first;
}

QString expectedText(const JobSettings& first, const FieldInfo& info)
{
    const QString text = writtenSource(first, info.field).text(info.field);
    return info.kind == FieldKind::Folder && text.isEmpty() ? resolveJobFolder(text, kProgramFolder) : text;
}

bool expectedFlag(const JobSettings& first, Field f)
{
    if (f == Field::HyperlinkInSourceCode)
        return defaults().flag(f) && !first.flag(Field::ColorCodeInSourceCode);
    return writtenSource(first, f).flag(f);
}

QString withoutSpaces(QString value, bool atStart, bool atEnd)
{
    while (atStart && value.startsWith(QLatin1Char(' ')))
        value.remove(0, 1);
    while (atEnd && value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

QList<DatabaseEntry> writtenDatabases(const JobSettings& first)
{
    QList<DatabaseEntry> entries = first.databases().entries();
    entries.removeIf([](const DatabaseEntry& e) { return e.Name.isEmpty(); });
    for (qsizetype i = 0; i < entries.size(); ++i) {
        DatabaseEntry& e = entries[i];
        const bool atStart = i == 0, atEnd = i + 1 == entries.size();
        e = {withoutSpaces(e.Name, atStart, atEnd), withoutSpaces(e.Type, atStart, atEnd),
             withoutSpaces(e.ConnectionString, atStart, atEnd)};
    }
    return entries;
}

void compareJobs(const JobSettings& first, const JobSettings& second)
{
    for (const FieldInfo& info : allFields()) {
        const Field f = info.field;
        if (expectedText(first, info) != second.text(f))
            differs(info.key, first.text(f), second.text(f));
        if (first.list(f) != second.list(f))
            differs(info.key, first.list(f).join(QLatin1Char('|')), second.list(f).join(QLatin1Char('|')));
        if (expectedFlag(first, f) != second.flag(f) || writtenSource(first, f).choice(f) != second.choice(f))
            differs(info.key, first.choiceText(f), second.choiceText(f));
    }
    const QList<DatabaseEntry> a = writtenDatabases(first);
    const QList<DatabaseEntry>& b = second.databases().entries();
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const DatabaseEntry none;
        const DatabaseEntry& x = i < a.size() ? a[i] : none;
        const DatabaseEntry& y = i < b.size() ? b[i] : none;
        if (!(x == y))
            differs("Database", QStringList{x.Name, x.Type, x.ConnectionString}.join(QLatin1Char(',')),
                    QStringList{y.Name, y.Type, y.ConnectionString}.join(QLatin1Char(',')));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const AppInfo info = InitialiseSettings();
    if (size == 0)
        return -1;
    const CodePage& codePage = kCodePages[data[0] % std::size(kCodePages)];
    JobSettings first;
    readInto(first, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), codePage);
    const JobFileBytes written = EncodeJobFile(first, info, codePage);
    if (!written.problem.isEmpty())
        return 0;
    JobSettings second;
    readInto(second, written.bytes, codePage);
    compareJobs(first, second);
    return 0;
}
