#include "jobfile/jobencodingcheck.h"

#include "job/jobfields.h"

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

// "The setting "InputFolder" ("/srv/src/Мир")" for the line of the job file's text at `index`.
QString settingAt(const QString& text, qsizetype index)
{
    const qsizetype found = text.lastIndexOf(kCrLf, index);
    const qsizetype lineStart = found < 0 ? 0 : found + kCrLf.size();
    const qsizetype keyEnd = text.indexOf(kKeyEnd, lineStart);
    if (text.at(lineStart) != QLatin1Char('[') || keyEnd < 0 || keyEnd >= index)
        return QStringLiteral("The job file's heading");
    const QString key = text.mid(lineStart + 1, keyEnd - lineStart - 1);
    QString which = QStringLiteral("The setting \"%1\"").arg(key);
    if (isList(key)) {
        const qsizetype valueStart = keyEnd + kKeyEnd.size();
        const qsizetype lineEnd = text.indexOf(kCrLf, index);
        const QString value = text.mid(valueStart, (lineEnd < 0 ? text.size() : lineEnd) - valueStart);
        which += QStringLiteral(" (\"%1\")").arg(itemOf(text, key, value, index - valueStart));
    }
    return which;
}

const QString kNotSaved = QStringLiteral(" The job was not saved; the job file was left as it was.");
} // namespace

QString jobEncodingProblem(const QString& jobFileText, qsizetype unwritable, const CodePage& codePage)
{
    return settingAt(jobFileText, unwritable)
           + QStringLiteral(" holds the character %1, which the engine's code page, %2, cannot hold: the engine "
                            "would read another character there.")
                 .arg(describeCharacter(jobFileText, unwritable), codePage.displayName())
           + kNotSaved;
}

QString jobReadBackProblem(const QString& jobFileText, qsizetype differs, const CodePage& codePage)
{
    return settingAt(jobFileText, differs)
           + QStringLiteral(" holds text whose bytes in the engine's code page, %1, also read as UTF-8, so Load "
                            "would read the job file as UTF-8 and show another text there.")
                 .arg(codePage.displayName())
           + kNotSaved;
}
