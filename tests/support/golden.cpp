#include "support/golden.h"

#include "job/jobfields.h"
#include "support/filebytes.h"
#include "support/testpaths.h"

#include <QSaveFile>
#include <QSet>

namespace {
QString goldenPath(const QString& name)
{
    return testDataFolder() + QStringLiteral("/jobfiles/") + name;
}

QByteArray expanded(QByteArray text, const GoldenPlaceholders& placeholders)
{
    for (const auto& [placeholder, value] : placeholders)
        text.replace(placeholder, value);
    return text;
}

// The lines of a text, each with its line end, so that joining them gives the text back.
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

// The key of a setting's line, "[Key] = value": "Key"; empty for any other line.
QString keyOf(const QByteArray& line)
{
    const qsizetype close = line.indexOf("] = ");
    return line.startsWith('[') && close > 1 ? QString::fromLatin1(line.mid(1, close - 1)) : QString();
}

// The keys `make golden` may add: the field table's, of settings written to the job file, that no
// golden file held when it started.
QSet<QString> newKeys()
{
    const QStringList known = qEnvironmentVariable("VARNEL_GOLDEN_KNOWN_KEYS").split(QLatin1Char(','));
    QSet<QString> keys;
    for (const FieldInfo& field : allFields()) {
        const QString key = QString::fromLatin1(field.key);
        if (field.written != WriteRule::Never && !known.contains(key))
            keys.insert(key);
    }
    return keys;
}

// The golden text with each line of `actual` whose key is new inserted where `actual` has it, its
// placeholders' values put back as placeholders; the key of each line inserted goes into `added`.
QByteArray withNewLines(const QByteArray& golden, const QByteArray& actual, const GoldenPlaceholders& placeholders,
                        QStringList& added)
{
    const QSet<QString> keys = newKeys();
    const QList<QByteArray> goldenLines = linesOf(golden);
    qsizetype next = 0;
    QByteArray text;
    for (QByteArray line : linesOf(actual)) {
        if (keys.contains(keyOf(line))) {
            for (const auto& [placeholder, value] : placeholders) {
                if (!value.isEmpty())
                    line.replace(value, placeholder);
            }
            text += line;
            added.append(keyOf(line));
        } else if (next < goldenLines.size()) {
            text += goldenLines[next++];
        }
    }
    while (next < goldenLines.size())
        text += goldenLines[next++];
    return text;
}
} // namespace

QString goldenDifference(const QByteArray& actual, const QString& name, const GoldenPlaceholders& placeholders)
{
    const QByteArray golden = readBytes(goldenPath(name));
    if (golden.isEmpty())
        return QStringLiteral("the golden file %1 is missing or empty").arg(name);
    const QString difference = firstDifferentLine(actual, expanded(golden, placeholders));
    if (difference.isEmpty() || !qEnvironmentVariableIsSet("VARNEL_GOLDEN_KNOWN_KEYS"))
        return difference;

    QStringList added;
    const QByteArray updated = withNewLines(golden, actual, placeholders, added);
    const qsizetype lines = added.size();
    added.removeDuplicates();
    if (added.isEmpty() || added.size() != lines || expanded(updated, placeholders) != actual)
        return QStringLiteral("%1: %2 (make golden adds only a new setting's lines; this is another difference, so "
                              "%1 is left as it was)")
            .arg(name, difference);
    QSaveFile file(goldenPath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        return QStringLiteral("%1 could not be written: %2").arg(name, file.errorString());
    qInfo("make golden: added the lines of %s to %s", qPrintable(added.join(QStringLiteral(", "))), qPrintable(name));
    return {};
}
