#include "jobfile/jobencodingcheck.h"

#include "job/jobfields.h"
#include "jobfile/encodingadvice.h"

#include <QStringList>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kKeyEnd = QStringLiteral("] = ");

// The settings whose value is a list joined with "|", where the message names the item: the folder
// lists of the field table, and the three database lines.
bool isList(const QString& key)
{
    for (const FieldInfo& info : allFields()) {
        if (info.kind == FieldKind::FolderList && key == QLatin1String(info.key))
            return true;
    }
    for (const char* list : {"Database", "DatabaseTypes", "DSN"}) {
        if (key == QLatin1String(list))
            return true;
    }
    return false;
}

bool isFolder(const QString& key)
{
    for (const FieldInfo& info : allFields()) {
        if ((info.kind == FieldKind::Folder || info.kind == FieldKind::FolderList) && key == QLatin1String(info.key))
            return true;
    }
    return false;
}

// The value of the line "[key] = value" in the job file's text (never its first line); empty when
// there is no such line.
QString valueOfLine(const QString& text, const QString& key)
{
    const QString start = kCrLf + QLatin1Char('[') + key + kKeyEnd;
    const qsizetype at = text.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype value = at + start.size();
    const qsizetype end = text.indexOf(kCrLf, value);
    return text.mid(value, (end < 0 ? text.size() : end) - value);
}

// A list item for the message: a database type or connection is named by its database's name, as
// the connection may hold a password.
QString itemOf(const QString& text, const QString& key, const QString& value, qsizetype offset)
{
    const qsizetype index = value.left(offset).count(QLatin1Char('|'));
    if (key == QLatin1String("DatabaseTypes") || key == QLatin1String("DSN"))
        return valueOfLine(text, QStringLiteral("Database")).split(QLatin1Char('|')).value(index);
    return value.split(QLatin1Char('|')).value(index);
}

// The setting whose line of the job file's text holds `index`: its key, and in a list the item.
struct SettingAt {
    QString key; // empty for the job file's heading
    QString item;
};

SettingAt settingAt(const QString& text, qsizetype index)
{
    const qsizetype found = text.lastIndexOf(kCrLf, index);
    const qsizetype lineStart = found < 0 ? 0 : found + kCrLf.size();
    const qsizetype keyEnd = text.indexOf(kKeyEnd, lineStart);
    if (text.at(lineStart) != QLatin1Char('[') || keyEnd < 0 || keyEnd >= index)
        return {};
    SettingAt setting{text.mid(lineStart + 1, keyEnd - lineStart - 1), {}};
    if (isList(setting.key)) {
        const qsizetype valueStart = keyEnd + kKeyEnd.size();
        const qsizetype lineEnd = text.indexOf(kCrLf, index);
        const QString value = text.mid(valueStart, (lineEnd < 0 ? text.size() : lineEnd) - valueStart);
        setting.item = itemOf(text, setting.key, value, index - valueStart);
    }
    return setting;
}

// "The setting "InputFolder" ("/srv/src/Мир")", the setting named as `names` names it.
QString describe(const SettingAt& setting, const SettingNames& names)
{
    if (setting.key.isEmpty())
        return QStringLiteral("The job file's heading");
    QString which = QStringLiteral("The setting \"%1\"").arg(names.of(setting.key));
    if (isList(setting.key))
        which += QStringLiteral(" (\"%1\")").arg(setting.item);
    return which;
}

// The character at `index`, both halves of a surrogate pair.
QStringView characterAt(const QString& text, qsizetype index)
{
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return QStringView(text).mid(index, pair ? 2 : 1);
}

const QString kNotSaved = QStringLiteral(" The job was not saved; the job file was left as it was.");
} // namespace

QString jobEncodingProblem(const QString& jobFileText, qsizetype unwritable, const CodePage& codePage,
                           const SettingNames& names)
{
    const SettingAt setting = settingAt(jobFileText, unwritable);
    return describe(setting, names)
           + QStringLiteral(" holds the character %1, which the engine's code page, %2, cannot hold: the engine "
                            "would read another character there.")
                 .arg(describeCharacter(jobFileText, unwritable), codePage.displayName())
           + kNotSaved + QLatin1Char(' ')
           + encodingWayForward(characterAt(jobFileText, unwritable), isFolder(setting.key));
}

QString jobReadBackProblem(const QString& jobFileText, qsizetype differs, const CodePage& codePage,
                           const SettingNames& names)
{
    return describe(settingAt(jobFileText, differs), names)
           + QStringLiteral(" holds text whose bytes in the engine's code page, %1, also read as UTF-8, so Load "
                            "would read the job file as UTF-8 and show another text there.")
                 .arg(codePage.displayName())
           + kNotSaved;
}
