/*
 * Builds test failure messages. firstDifferentLine splits both texts at LF and reports the first
 * differing line, quoting it through quoted and lineOrEnd. listDifference compares two lists item
 * by item, counting repeats, and names each missing or extra item with its neighbour through
 * placed, falling back to the first place where the order differs. Both return an empty string for
 * equal inputs, and the failure macros read that as a pass.
 */
#include "support/differences.h"

namespace {
QString quoted(const QByteArray& line)
{
    QString text = QStringLiteral("\"");
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // CR and tab get their own escapes so a stray line end shows; any other byte below space
        // or above tilde, every byte beyond ASCII included, becomes \xNN, so byte 0xE9 shows as
        // \xe9.
        if (c == '\r')
            text += QStringLiteral("\\r");
        else if (c == '\t')
            text += QStringLiteral("\\t");
        else if (c == '"' || c == '\\')
            text += QStringLiteral("\\") + QLatin1Char(c);
        else if (byte < 0x20 || byte > 0x7E)
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text + QLatin1Char('"');
}

QString lineOrEnd(const QList<QByteArray>& lines, qsizetype at)
{
    if (at < lines.size())
        return quoted(lines[at]);
    return QStringLiteral("nothing, the text ends after line %1").arg(lines.size());
}

// Each item quoted, with the item before it in `list`, where it is (or should be).
QString placed(const QStringList& items, const QStringList& list)
{
    QStringList texts;
    for (const QString& item : items) {
        const qsizetype at = list.indexOf(item);
        // indexOf finds the first equal item, so a repeated item is placed after the neighbour of
        // its first occurrence.
        texts.append(at > 0 ? QStringLiteral("\"%1\" (after \"%2\")").arg(item, list[at - 1])
                            : QStringLiteral("\"%1\" (first)").arg(item));
    }
    return texts.join(QStringLiteral(", "));
}
} // namespace

QString firstDifferentLine(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return {};
    // A text that ends with a line break has an empty last piece, so a missing final break shows.
    const QList<QByteArray> have = actual.split('\n');
    const QList<QByteArray> want = expected.split('\n');
    qsizetype at = 0;
    while (at < have.size() && at < want.size() && have[at] == want[at])
        ++at;
    QString message =
        QStringLiteral("line %1: expected %2, actual %3").arg(at + 1).arg(lineOrEnd(want, at), lineOrEnd(have, at));
    // Compares the rest shifted by one line: actual "a\nc" against expected "a\nb\nc" stops at
    // index 1, and have.mid(1) equals want.mid(2), so the line is reported as lacking.
    if (have.mid(at) == want.mid(at + 1))
        message += QStringLiteral(" (the actual text lacks the expected line, and goes on as expected)");
    else if (have.mid(at + 1) == want.mid(at))
        message += QStringLiteral(" (the actual text has this line more, and goes on as expected)");
    return message;
}

QString listDifference(const QStringList& actual, const QStringList& expected)
{
    if (actual == expected)
        return {};
    QStringList missing = expected;
    QStringList extra;
    for (const QString& item : actual) {
        // removeOne takes away one equal item at a time, so repeats count: actual {x, x} against
        // expected {x} leaves one x extra.
        if (!missing.removeOne(item))
            extra.append(item);
    }
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("missing %1").arg(placed(missing, expected)));
    if (!extra.isEmpty())
        parts.append(QStringLiteral("unexpected %1").arg(placed(extra, actual)));
    // With nothing missing or extra, both lists hold the same items the same number of times.
    // Because the lists still differ, some index differs, so this scan stops inside both lists.
    if (parts.isEmpty()) {
        qsizetype at = 0;
        while (actual[at] == expected[at])
            ++at;
        parts.append(QStringLiteral("the same items in another order: item %1 is \"%2\" where \"%3\" is expected")
                         .arg(at + 1)
                         .arg(actual[at], expected[at]));
    }
    return parts.join(QStringLiteral("; "));
}
