/*
 * Finds the piece of text around a character offset inside the one row that holds it, found by the
 * document's offset-to-position lookup. The row's text gets a "\n" when a line break follows it,
 * so a row unit and the word and sentence bounds reach over that break. `base` is the offset of
 * the row's first character, and every piece is returned as offsets into the whole text. WholeText
 * alone skips the row and spans 0 to characterCount().
 */
#include "logview/core/document/textunits.h"

#include "logview/core/document/logdocument.h"

#include <QTextBoundaryFinder>

namespace {
// Steps back to the boundary at or before `offset` and then on to the next one. A failed step
// reads as -1, so the start is held at 0 and the end falls back to the text's size.
TextUnit unitBoundedBy(QTextBoundaryFinder::BoundaryType type, const QString& text, qint64 base, qint64 offset)
{
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(int(offset - base));
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    const qint64 start = std::max<qint64>(0, finder.position());
    const qint64 end = finder.toNextBoundary();
    return {base + start, base + (end < 0 ? text.size() : end)};
}
} // namespace

TextUnit textUnitAt(const LogDocument& document, qint64 offset, TextUnitKind kind)
{
    const qint64 count = document.characterCount();
    if (kind == TextUnitKind::WholeText)
        return {0, count};
    offset = std::clamp<qint64>(offset, 0, count);
    const TextPos pos = document.positionOfOffset(offset);
    const QString text = document.rowText(pos.row) + (document.endsWithBreak(pos.row) ? QStringLiteral("\n") : QString());
    const qint64 base = offset - pos.column;
    switch (kind) {
    case TextUnitKind::Character: {
        // A high surrogate with a unit after it makes a two-unit character. The end is held to
        // `count` either way.
        const bool pair = pos.column + 1 < text.size() && text[pos.column].isHighSurrogate();
        return {offset, std::min(count, offset + (pair ? 2 : 1))};
    }
    case TextUnitKind::Word: return unitBoundedBy(QTextBoundaryFinder::Word, text, base, offset);
    case TextUnitKind::Sentence: return unitBoundedBy(QTextBoundaryFinder::Sentence, text, base, offset);
    case TextUnitKind::Row:
    case TextUnitKind::WholeText: break;
    }
    return {base, base + text.size()};
}
