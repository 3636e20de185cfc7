/*
 * Splits decoded job-file text into lines and takes each "key = value" line apart. The reader
 * calls splitJobFileLines once on the whole text and parseJobFileLine on each line its filter
 * passes, and runs text values through textSettingValue before storing them. Keys, values and text
 * values all share trimSpaces.
 */
#include "jobfile/jobfilelines.h"

#include "text/linebreaks.h"

namespace {
const QString kSplit = QStringLiteral(" = ");

// Spaces only: a tab before a key is kept, and the key is then not recognised.
QString trimSpaces(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && s[end - 1] == QLatin1Char(' '))
        --end;
    return s.mid(begin, end - begin);
}
} // namespace

QStringList splitJobFileLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // Drops only the empty piece that follows a final LF, so a trailing line end adds no line
    // while text without one keeps its last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

JobFileLine parseJobFileLine(const QString& line)
{
    const qsizetype split = line.indexOf(kSplit);
    if (split < 0)
        return {};
    // The first " = " splits the line, so a value that holds " = " stays whole. Taking split + 1
    // characters keeps the space before " = ", which the trim then removes. "[ProjectName] = Shop"
    // gives split 13, left(14) "[ProjectName] ", key "projectname" and value "Shop". Brackets are
    // removed wherever they stand in the key.
    QString key = trimSpaces(line.left(split + 1));
    key.remove(QLatin1Char('['));
    key.remove(QLatin1Char(']'));
    return {key.toLower(), trimSpaces(line.mid(split + kSplit.size()))};
}

QString textSettingValue(const QString& value)
{
    return trimSpaces(containsLineBreak(value) ? withoutLineBreaks(value) : value);
}
