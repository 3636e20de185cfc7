// Places along the log viewer's text: scroll bar coordinates and character offsets. Both count the
// log's rows by its bytes (or the scan's index) and the edited rows by their own text.
#include "logview/core/document/logdocument.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/logscan.h"
#include "text/utf8.h"

#include <algorithm>

struct LogDocument::CoordinateMeasure {
    const LogDocument& document;
    qint64 file(qint64 from, qint64 to) const { return std::min(to, document.log_.source->size()) - from; }
    qint64 edited(const EditedRow& row) const { return row.text.size() + 1; }
    TextPos fileAt(qint64 from, qint64 distance) const
    {
        return {document.rowHoldingByte(std::min(document.log_.source->size(), from + distance)), 0};
    }
};

struct LogDocument::OffsetMeasure {
    const LogDocument& document;
    qint64 file(qint64 from, qint64 to) const
    {
        return document.unitsBeforeByte(std::min(to, document.log_.source->size())) - document.unitsBeforeByte(from);
    }
    qint64 edited(const EditedRow& row) const { return row.text.size() + (row.hardBreak ? 1 : 0); }
    TextPos fileAt(qint64 from, qint64 distance) const
    {
        return document.positionOfFileOffset(document.unitsBeforeByte(from) + distance);
    }
};

template <typename Measure>
qint64 LogDocument::measureBefore(RowKey row, const Measure& measure) const
{
    qint64 total = 0;
    qint64 filePos = 0;
    for (const auto& [from, region] : log_.edits) {
        if (from > row.at)
            break;
        total += measure.file(filePos, from);
        const qint32 rows = from == row.at ? row.sub : qint32(region.rows.size());
        for (qint32 k = 0; k < rows; ++k)
            total += measure.edited(region.rows[size_t(k)]);
        if (from == row.at)
            return total;
        filePos = region.to;
    }
    return total + measure.file(filePos, row.at);
}

template <typename Measure>
TextPos LogDocument::positionAtMeasure(qint64 target, const Measure& measure) const
{
    qint64 total = 0;
    qint64 filePos = 0;
    for (const auto& [from, region] : log_.edits) {
        const qint64 part = measure.file(filePos, from);
        if (target < total + part)
            return measure.fileAt(filePos, target - total);
        total += part;
        for (size_t k = 0; k < region.rows.size(); ++k) {
            const qint64 width = measure.edited(region.rows[k]);
            if (target < total + width)
                return {{from, qint32(k)}, std::min(target - total, region.rows[k].text.size())};
            total += width;
        }
        filePos = region.to;
    }
    if (filePos > log_.source->size())
        return end();
    return measure.fileAt(filePos, target - total);
}

qint64 LogDocument::coordinateOf(RowKey row) const
{
    return measureBefore(row, CoordinateMeasure{*this});
}

RowKey LogDocument::rowAtCoordinate(qint64 coordinate) const
{
    return positionAtMeasure(std::max<qint64>(0, coordinate), CoordinateMeasure{*this}).row;
}

qint64 LogDocument::offsetOf(TextPos pos) const
{
    return measureBefore(pos.row, OffsetMeasure{*this}) + pos.column;
}

TextPos LogDocument::positionOfOffset(qint64 offset) const
{
    return positionAtMeasure(std::clamp<qint64>(offset, 0, characterCount()), OffsetMeasure{*this});
}

qint64 LogDocument::characterCount() const
{
    return offsetOf(end());
}

// The scan's counts before each block, and the end, corrected for blocks lost since: a lost block
// reads as spaces, one character each, and an LF after it no longer follows a CR.
const std::vector<qint64>& LogDocument::unitsBefore() const
{
    const LogIndex& index = log_.scan->index();
    if (log_.source->lostCount() == 0)
        return index.unitsBefore;
    if (correctedFor_ == log_.source->lostCount())
        return corrected_;
    correctedFor_ = log_.source->lostCount();
    const std::vector<qint64> lost = log_.source->lostBlocks();
    std::vector<qint64> change(index.unitsBefore.size(), 0);
    for (size_t i = 0; i < lost.size(); ++i) {
        const auto block = size_t(lost[i]);
        const qint64 bytes = std::min(LogSource::kBlockBytes, log_.source->size() - qint64(block) * LogSource::kBlockBytes);
        change[block + 1] += bytes - (index.unitsBefore[block + 1] - index.unitsBefore[block]);
        const bool nextLost = i + 1 < lost.size() && lost[i + 1] == lost[i] + 1;
        if (block + 2 < change.size() && !nextLost && (index.edges[block] & LogIndex::EndsWithCR)
            && (index.edges[block + 1] & LogIndex::StartsWithLF))
            change[block + 2] += 1;
    }
    corrected_ = index.unitsBefore;
    qint64 sum = 0;
    for (size_t i = 0; i < corrected_.size(); ++i)
        corrected_[i] += (sum += change[i]);
    return corrected_;
}

qint64 LogDocument::unitsBeforeByte(qint64 byte) const
{
    const LogIndex& index = log_.scan->index();
    const std::vector<qint64>& before = unitsBefore();
    byte = std::clamp<qint64>(byte, 0, log_.source->size());
    const qint64 block = byte / LogSource::kBlockBytes;
    const qint64 start = block * LogSource::kBlockBytes;
    if (byte == start)
        return before[size_t(block)];
    const QByteArray bytes = bytes_->span(start - (start > 0 ? 1 : 0), byte);
    const bool afterCR = start > 0 && bytes.front() == '\r';
    const QByteArrayView counted = QByteArrayView(bytes).sliced(start > 0 ? 1 : 0);
    return before[size_t(block)] + countLogUnits(counted, index.encoding, afterCR, blockStartsInside(block));
}

// Whether the block's first byte is the second byte of a double-byte character, as the scan read it
// (a block lost since still counts as the scan counted it).
bool LogDocument::blockStartsInside(qint64 block) const
{
    const LogIndex& index = log_.scan->index();
    return block > 0 && size_t(block) < index.edges.size()
           && (index.edges[size_t(block)] & LogIndex::StartsInsideCharacter);
}

// The place at `units` characters into the log's own text (ignoring edits).
TextPos LogDocument::positionOfFileOffset(qint64 units) const
{
    const LogIndex& index = log_.scan->index();
    const auto& before = unitsBefore();
    units = std::clamp<qint64>(units, 0, before.back());
    const qint64 block = qint64(std::upper_bound(before.begin(), before.end() - 1, units) - before.begin()) - 1;
    const qint64 start = std::max<qint64>(0, block) * LogSource::kBlockBytes;
    const QByteArray bytes = bytes_->span(start - (start > 0 ? 1 : 0), start + LogSource::kBlockBytes);
    qint64 i = start > 0 ? 1 : 0;
    bool afterCR = start > 0 && bytes.front() == '\r';
    qint64 counted = before[size_t(std::max<qint64>(0, block))];
    const bool doubleByte = index.encoding.isDoubleByte();
    bool lead = doubleByte && blockStartsInside(block); // the byte before began a pair
    // The first character boundary at which the count reaches `units`. Where it passes `units` (an
    // offset between the two halves of a surrogate pair), the place is in that character's row:
    // the row after it when the character ends a row cut from its line.
    qint64 characterStart = i;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto b = static_cast<unsigned char>(c);
        const bool second = lead && index.encoding.table().isTrail(b);
        const bool inside = (c == '\n' && afterCR) || (index.encoding.isUtf8() && isUtf8Continuation(c)) || second;
        if (!inside && counted >= units)
            break;
        if (!inside) {
            characterStart = i;
            counted += index.encoding.isUtf8() ? utf16UnitsOfUtf8Lead(b) : 1;
        }
        lead = doubleByte && !second && index.encoding.table().isLead(b);
        afterCR = c == '\r';
    }
    const qint64 byte = start - (start > 0 ? 1 : 0) + (counted > units ? characterStart : i);
    const RowKey row = rowHoldingByte(byte);
    const qint64 column = units - unitsBeforeByte(row.at);
    return {row, std::clamp<qint64>(column, 0, rowText(row).size())};
}
