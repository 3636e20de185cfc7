/*
 * Builds the plain reading of a whole log once and then answers place questions from the lists it
 * derives. Lookups use binary search over the rows' start bytes or their first offsets.
 */
#include "logdocumentreference.h"

#include <algorithm>

// Each initializer uses members declared before it in the struct, such as reading before
// characters and characters before text, so the declaration order must stay as it is.
LogDocumentReference::LogDocumentReference(const QByteArray& log, int codePage)
    : bytes(log), reading(referenceReading(log, codePage)), characters(referenceCharacters(log, reading)),
      text(referenceText(characters)), rows(referenceRows(log, reading, referenceCharacterStarts(characters, log.size()))),
      unitsBefore(referenceUnitsBefore(characters, log.size()))
{
    for (const logrows::Row& row : rows)
        rowOffsets.append(unitsBefore[row.start]);
    // -1 marks each offset where no character starts. The extra slot holds the end of the text.
    byteOfOffset.fill(-1, text.size() + 1);
    char32_t previous = 0;
    for (const ReferenceCharacter& c : characters) {
        // CR LF is a single "\n" in the text, so its offset keeps the CR's byte and the LF is
        // skipped.
        if (!(c.code == '\n' && previous == '\r'))
            byteOfOffset[unitsBefore[c.start]] = c.start;
        previous = c.code;
    }
    byteOfOffset[text.size()] = log.size();
}

qsizetype LogDocumentReference::rowOfByte(qint64 byte) const
{
    const auto after = std::upper_bound(rows.begin(), rows.end(), byte,
                                        [](qint64 b, const logrows::Row& row) { return b < row.start; });
    // upper_bound finds the first row that starts after the byte, and the row before it holds the
    // byte. A byte before the first row clamps to row 0.
    return std::max<qsizetype>(0, (after - rows.begin()) - 1);
}

qsizetype LogDocumentReference::rowOfOffset(qint64 offset) const
{
    const auto after = std::upper_bound(rowOffsets.begin(), rowOffsets.end(), offset);
    return std::max<qsizetype>(0, (after - rowOffsets.begin()) - 1);
}

TextPos LogDocumentReference::positionOfOffset(qint64 offset) const
{
    const qsizetype row = rowOfOffset(offset);
    return {{rows[row].start, 0}, offset - rowOffsets[row]};
}

TextPos LogDocumentReference::matchStart(qint64 byte) const
{
    return positionOfOffset(unitsBefore[byte]);
}

TextPos LogDocumentReference::matchEnd(qint64 byte) const
{
    // byte - 1 puts an end that falls just after a line break in the row holding that break, not
    // at the start of the next row.
    const qsizetype row = rowOfByte(byte - 1);
    return {{rows[row].start, 0}, unitsBefore[byte] - rowOffsets[row]};
}
