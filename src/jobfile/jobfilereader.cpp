/*
 * Reads a job file's bytes and applies its settings to a JobSettings. The text is decoded and
 * split into lines, a SettingLineFilter passes only lines starting with "[", and each line is
 * parsed and handed to JobFileApplier. The applier looks the lower-case key up in keyTable: a
 * field key sets its field at once, in file order, and the three database keys fill lists.
 * Folder-list rows and database lists are gathered and set only in finish(), which must run after
 * the last line. LoadJobFile reads the whole file before applying, so a failed read changes
 * nothing.
 */
#include "jobfile/jobfilereader.h"

#include "jobfile/folderresolution.h"
#include "jobfile/jobfilelines.h"
#include "jobfile/settinglinefilter.h"
#include "platform/sentenceend.h"
#include "text/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>

namespace {
enum class DatabasePart { None, Names, Types, ConnectionStrings };

struct KeyTarget {
    const FieldInfo* field = nullptr;
    DatabasePart part = DatabasePart::None;
};

// Lower-case job-file key -> what it sets; built once from the field table.
const QHash<QString, KeyTarget>& keyTable()
{
    // A function-local static is built once, on first use; C++11 makes that initialisation
    // thread-safe.
    static const QHash<QString, KeyTarget> table = [] {
        QHash<QString, KeyTarget> t;
        for (const FieldInfo& info : allFields())
            t.insert(QString::fromLatin1(info.key).toLower(), KeyTarget{&info, DatabasePart::None});
        t.insert(QStringLiteral("database"), KeyTarget{nullptr, DatabasePart::Names});
        t.insert(QStringLiteral("databasetypes"), KeyTarget{nullptr, DatabasePart::Types});
        t.insert(QStringLiteral("dsn"), KeyTarget{nullptr, DatabasePart::ConnectionStrings});
        return t;
    }();
    return table;
}

int wordIndex(const FieldInfo& info, const QString& lowerValue)
{
    for (size_t i = 0; i < info.words.size(); ++i) {
        // The match ignores case, and the word's position in info.words is the choice's index.
        if (lowerValue == QString::fromLatin1(info.words[i]).toLower())
            return int(i);
    }
    return -1;
}

// Applies the lines one at a time, so the coupling rules run in file order. Folder rows and
// databases are gathered and set once at the end: the same result as appending row by row, without
// a change notice per row.
class JobFileApplier {
public:
    JobFileApplier(JobSettings& job, const QString& programFolder) : job_(job), programFolder_(programFolder) {}

    void apply(const JobFileLine& line)
    {
        // A key that is in no field and is not a database key is ignored.
        const auto it = keyTable().constFind(line.key);
        if (it == keyTable().constEnd())
            return;
        if (it->field)
            applyField(*it->field, line.value);
        else
            databasePart(it->part) = line.value.isEmpty() ? QStringList() : line.value.split(QLatin1Char('|'));
    }

    void finish()
    {
        for (const FieldInfo& info : allFields()) {
            if (info.kind == FieldKind::FolderList)
                job_.setList(info.field, folderRows_[size_t(info.field)]);
        }
        DatabaseList& databases = job_.databases();
        databases.ClearDatabases();
        for (qsizetype i = 0; i < names_.size(); ++i)
            databases.AddDatabase(names_[i], types_.value(i), connections_.value(i));
    }

private:
    void applyField(const FieldInfo& info, const QString& value)
    {
        const Field f = info.field;
        // Lower-cases only in the cases that compare words.
        const auto lower = [&value] { return value.toLower(); };
        switch (info.kind) {
        case FieldKind::Text:
            job_.setText(f, textSettingValue(value));
            break;
        case FieldKind::Folder:
            job_.setText(f, resolveJobFolder(textSettingValue(value), programFolder_));
            break;
        case FieldKind::FolderList:
            // Repeated lines of one folder list append their rows, unlike the database keys, which
            // replace.
            appendFolders(folderRows_[size_t(f)], value);
            break;
        case FieldKind::FlagOffUnlessYes:
        case FieldKind::SourceOption:
            // Only "yes", in any case, turns these on; anything else, an empty value included,
            // turns them off.
            job_.setFlag(f, lower() == QLatin1String("yes"));
            break;
        case FieldKind::FlagOnUnlessNo:
            // Only "no", in any case, turns this off, so an empty or unknown value leaves it on.
            job_.setFlag(f, lower() != QLatin1String("no"));
            break;
        case FieldKind::Choice:
            applyChoice(info, lower());
            break;
        }
    }

    void applyChoice(const FieldInfo& info, const QString& lowerValue)
    {
        const int index = wordIndex(info, lowerValue);
        // An unknown project type changes nothing; the other choices fall back to their first word.
        if (index < 0 && info.field == Field::ProjectType)
            return;
        // For any other choice an unknown word selects index 0, the field's first word.
        job_.setChoice(info.field, index < 0 ? 0 : index);
    }

    void appendFolders(QStringList& rows, const QString& value)
    {
        // Only the whole value was trimmed, so spaces around "|" stay in the items: "a | b" gives
        // "a " and " b" before resolution.
        for (const QString& item : value.split(QLatin1Char('|')))
            rows.append(resolveJobFolder(item, programFolder_));
    }

    QStringList& databasePart(DatabasePart part)
    {
        // Only the Names, Types and ConnectionStrings parts reach here, since keys with a field go
        // to applyField; anything not Names or Types maps to connections_.
        return part == DatabasePart::Names ? names_ : part == DatabasePart::Types ? types_ : connections_;
    }

    JobSettings& job_;
    // Held by reference, so the string passed to the constructor must outlive the applier.
    const QString& programFolder_;
    std::array<QStringList, kFieldCount> folderRows_; // by field; only the folder lists' rows are used
    QStringList names_, types_, connections_;
};

struct ReadResult {
    QByteArray bytes;
    QString error;
};

ReadResult readJobFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    QByteArray bytes = file.readAll();
    // Checked after readAll so that a read that fails partway is reported rather than applied
    // half-read.
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    return {std::move(bytes), {}};
}
} // namespace

JobFileOutcome LoadJobFile(JobSettings& job, const QString& path, const QString& programFolder,
                           const CodePage& codePage)
{
    const ReadResult read = readJobFileBytes(path);
    if (!read.error.isEmpty()) {
        // The whole path: a name given on a command line says nothing of the folder it was looked for in.
        return {false, QStringLiteral("The job file \"%1\" could not be read: %2")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), asSentenceEnd(read.error)),
                {}};
    }
    ApplyJobFileBytes(job, read.bytes, programFolder, codePage);
    return {true, {}, {}};
}

void ApplyJobFileBytes(JobSettings& job, const QByteArray& bytes, const QString& programFolder,
                       const CodePage& codePage)
{
    // decodeText chooses between UTF-8 and the code page, so the lines are split only after the
    // text is decoded.
    const QStringList lines = splitJobFileLines(decodeText(bytes, codePage));
    SettingLineFilter filter;
    JobFileApplier applier(job, programFolder);
    for (const QString& line : lines) {
        // Lines that fail the filter, such as the "#" lines the writer puts first, are skipped
        // before parsing.
        if (filter.passes(line))
            applier.apply(parseJobFileLine(line));
    }
    applier.finish();
}
