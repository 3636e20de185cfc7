/*
 * Presents the log as rows of text that can be edited. Unedited rows are decoded from the log's
 * bytes through LogBytes and the scan. Edited rows live in log_.edits, a map from the byte where a
 * region begins to the rows that replace the log's rows up to the region's end byte (to). A RowKey
 * names a row by its byte and its sub-row in a region, so every lookup checks edits first and
 * otherwise goes to logrows. Scroll coordinates and character offsets both walk the edits in order
 * and measure the log stretches between them, using the scan's per-block counts corrected for lost
 * blocks.
 */
#include "logview/core/document/logdocument.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/extract.h"
#include "logview/core/scan/logscan.h"
#include "text/utf8.h"

#include <QStringList>

#include <algorithm>

LogDocument::LogDocument()
{
    // Starting from an empty memory log means bytes_, log_.source and log_.scan are never null.
    setBytes({});
}

LogDocument::~LogDocument() = default;

void LogDocument::setSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    log_.source = std::move(source);
    log_.scan = std::move(scan);
    bytes_ = std::make_unique<LogBytes>(log_.source, *log_.scan);
    // Edits are dropped because their keys are byte positions in the previous log.
    log_.edits.clear();
}

void LogDocument::setBytes(QByteArray bytes, const LogEncoding& codePage)
{
    auto source = std::make_shared<LogSource>(std::move(bytes));
    auto scan = std::make_shared<LogScan>(source, codePage, false);
    setSource(std::move(source), std::move(scan));
}

void LogDocument::setText(const QString& text)
{
    setBytes({});
    // The region from 0 to 1 ends past the empty log's size of 0. nextRow, positionAtMeasure and
    // extractLogText therefore treat it as reaching the end. insert then splits the text into rows
    // at each newline.
    log_.edits[0] = EditedRegion{1, {EditedRow{QString(), false}}};
    insert({}, text);
}

const LogBytes& LogDocument::bytes() const
{
    return *bytes_;
}

QString LogDocument::decodeRow(const logrows::Row& row) const
{
    // Only the bytes from row.start to row.textEnd are decoded.
    return bytes_->withSpan(row.start, row.textEnd, [&](QByteArrayView bytes) { return log_.scan->decode(bytes); });
}

const EditedRegion* LogDocument::editedAt(qint64 from) const
{
    const auto it = log_.edits.find(from);
    return it == log_.edits.end() ? nullptr : &it->second;
}

const EditedRegion* LogDocument::editedHolding(qint64 byte, qint64* from) const
{
    // The candidate is the last region starting at or before byte, and it holds byte only if byte
    // is before its to. from is written only on success.
    auto it = log_.edits.upper_bound(byte);
    if (it == log_.edits.begin())
        return nullptr;
    --it;
    if (byte >= it->second.to)
        return nullptr;
    *from = it->first;
    return &it->second;
}

// Maps a possibly stale key to an existing row. For a region starting at 100 with three rows,
// {100,5} becomes {100,2}, and {120,0} inside that region becomes {100,2}. Beyond the log's size
// the result is the last row; otherwise it is the log row holding the byte.
RowKey LogDocument::validRow(RowKey row) const
{
    qint64 from = 0;
    if (const EditedRegion* region = editedHolding(row.at, &from)) {
        const qint32 last = qint32(region->rows.size()) - 1;
        return {from, from == row.at ? std::min(row.sub, last) : last};
    }
    if (row.at > log_.source->size())
        return lastRow();
    return rowHoldingByte(row.at);
}

RowKey LogDocument::rowHoldingByte(qint64 at) const
{
    return {logrows::rowStartAt(*bytes_, at), 0};
}

RowKey LogDocument::lastRow() const
{
    // If the row holding the end byte lies in an edited region, that region's last row is the
    // document's last row; this includes setText's region at 0.
    const qint64 start = logrows::rowStartAt(*bytes_, log_.source->size());
    qint64 from = 0;
    if (const EditedRegion* region = editedHolding(start, &from))
        return {from, qint32(region->rows.size() - 1)};
    return {start, 0};
}

std::optional<RowKey> LogDocument::nextRow(RowKey row) const
{
    qint64 next = 0;
    // An edited region's rows are stepped through first, then the walk moves to the byte where the
    // region ends. Only a next start beyond the log's size ends the walk.
    if (const EditedRegion* region = editedAt(row.at)) {
        if (size_t(row.sub) + 1 < region->rows.size())
            return RowKey{row.at, row.sub + 1};
        next = region->to;
    } else {
        next = logrows::rowAt(*bytes_, row.at).next;
    }
    if (next > log_.source->size())
        return std::nullopt;
    return RowKey{next, 0};
}

std::optional<RowKey> LogDocument::previousRow(RowKey row) const
{
    if (row.sub > 0)
        return RowKey{row.at, row.sub - 1};
    if (row.at == 0)
        return std::nullopt;
    // The row before is the one holding the byte just before row.at. If that byte is inside a
    // region, the row before is the region's last row, since the region replaces every log row it
    // covers.
    const qint64 start = logrows::rowStartAt(*bytes_, row.at - 1);
    qint64 from = 0;
    if (const EditedRegion* region = editedHolding(start, &from))
        return RowKey{from, qint32(region->rows.size() - 1)};
    return RowKey{start, 0};
}

QString LogDocument::rowText(RowKey row) const
{
    // row.sub is used unchecked, so the key must name an existing row (see validRow).
    if (const EditedRegion* region = editedAt(row.at))
        return region->rows[size_t(row.sub)].text;
    return decodeRow(logrows::rowAt(*bytes_, row.at));
}

bool LogDocument::endsWithBreak(RowKey row) const
{
    if (const EditedRegion* region = editedAt(row.at))
        return region->rows[size_t(row.sub)].hardBreak;
    return logrows::rowAt(*bytes_, row.at).hardBreak;
}

TextPos LogDocument::end() const
{
    const RowKey last = lastRow();
    // The end place is after the last row's whole text.
    return {last, rowText(last).size()};
}

QString LogDocument::text(TextPos from, TextPos to) const
{
    return extractLogText(log_, *bytes_, from, to);
}

QString LogDocument::toPlainText() const
{
    return text({}, end());
}

// Places along the log viewer's text: scroll bar coordinates and character offsets. Both count the
// log's rows by its bytes (or the scan's index) and the edited rows by their own text.
struct LogDocument::CoordinateMeasure {
    const LogDocument& document;
    // Coordinates count one per log byte. to is clamped because a region's to can lie past the
    // log's size.
    qint64 file(qint64 from, qint64 to) const { return std::min(to, document.log_.source->size()) - from; }
    // An edited row weighs its text plus one, whether or not it ends in a hard break.
    qint64 edited(const EditedRow& row) const { return row.text.size() + 1; }
    TextPos fileAt(qint64 from, qint64 distance) const
    {
        // A coordinate inside the log snaps to the start of the row holding that byte.
        return {document.rowHoldingByte(std::min(document.log_.source->size(), from + distance)), 0};
    }
};

// Offsets count the characters the viewer shows: UTF-16 units for the log, from the scan's counts.
struct LogDocument::OffsetMeasure {
    const LogDocument& document;
    qint64 file(qint64 from, qint64 to) const
    {
        return document.unitsBeforeByte(std::min(to, document.log_.source->size())) - document.unitsBeforeByte(from);
    }
    // Edited rows add one for a hard break only, as extractLogText adds a newline only there.
    qint64 edited(const EditedRow& row) const { return row.text.size() + (row.hardBreak ? 1 : 0); }
    TextPos fileAt(qint64 from, qint64 distance) const
    {
        return document.positionOfFileOffset(document.unitsBeforeByte(from) + distance);
    }
};

// Adds each log stretch before a region, then the region's rows, stopping inside the region that
// holds row. With one region from 100 to 150 holding rows of 4 and 6 characters, under
// CoordinateMeasure {100,1} gives 100 + 5 = 105, and {200,0} gives 100 + 5 + 7 + 50 = 162.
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

// Finds where the running total passes target, as the inverse of measureBefore. With the regions
// above, target 103 gives {100,0} at column 3. Target 104 reaches the break unit and is clamped to
// column 4, the end of that row.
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
    // A region reaching past the log's size covers the log's end, so any larger target is the
    // document's end.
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
    // A negative coordinate is clamped to the top.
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
    // The corrected counts are cached in corrected_ and rebuilt only when lostCount changes.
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
        // A lost block now counts one unit per byte. The difference from the scan's count lands at
        // the boundary after the block: a 10-byte block the scan counted as 7 adds 3. This also
        // covers a leading LF that the scan counted as part of the previous block's CR.
        const qint64 bytes = std::min(LogSource::kBlockBytes, log_.source->size() - qint64(block) * LogSource::kBlockBytes);
        change[block + 1] += bytes - (index.unitsBefore[block + 1] - index.unitsBefore[block]);
        // When the block ends with CR and the next block starts with LF, the scan counted the pair
        // as one. With the CR blanked, that LF now counts on its own, which adds one after the
        // next block. If the next block is lost too, its own correction already covers this.
        const bool nextLost = i + 1 < lost.size() && lost[i + 1] == lost[i] + 1;
        if (block + 2 < change.size() && !nextLost && (index.edges[block] & LogIndex::EndsWithCR)
            && (index.edges[block + 1] & LogIndex::StartsWithLF))
            change[block + 2] += 1;
    }
    corrected_ = index.unitsBefore;
    qint64 sum = 0;
    // A running sum turns the changes at each boundary into shifts of every later count.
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
    // countLogUnits is told whether the block follows a CR and whether it begins inside a pair, so
    // that bytes belonging to the previous block are not counted twice.
    const bool afterCR = start > 0 && bytes_->at(start - 1) == '\r';
    const bool inside = blockStartsInside(block);
    return before[size_t(block)] + countLogUnits(bytes_->inBlock(start, byte), index.encoding, afterCR, inside);
}

// Whether the block's first byte is the second byte of a double-byte character, as the scan read it
// (a block lost since still counts as the scan counted it).
bool LogDocument::blockStartsInside(qint64 block) const
{
    const LogIndex& index = log_.scan->index();
    // Block 0 never starts inside a character.
    return block > 0 && size_t(block) < index.edges.size()
           && (index.edges[size_t(block)] & LogIndex::StartsInsideCharacter);
}

// The place at `units` characters into the log's own text (ignoring edits).
TextPos LogDocument::positionOfFileOffset(qint64 units) const
{
    const LogIndex& index = log_.scan->index();
    const auto& before = unitsBefore();
    // units is clamped to the total count of the log.
    units = std::clamp<qint64>(units, 0, before.back());
    // upper_bound finds the last block whose starting count is at most units: with counts
    // {0,40,85,120} and units 50 it gives block 1. For an empty log the range is empty and block
    // is -1, hence the max with 0 below.
    const qint64 block = qint64(std::upper_bound(before.begin(), before.end() - 1, units) - before.begin()) - 1;
    const qint64 start = std::max<qint64>(0, block) * LogSource::kBlockBytes;
    bool afterCR = start > 0 && bytes_->at(start - 1) == '\r';
    const bool doubleByte = index.encoding.isDoubleByte();
    bool lead = doubleByte && blockStartsInside(block); // the byte before began a pair
    const QByteArrayView bytes = bytes_->inBlock(start, start + LogSource::kBlockBytes); // no read until the loop ends
    qint64 i = 0;
    qint64 counted = before[size_t(std::max<qint64>(0, block))];
    // The first character boundary at which the count reaches `units`. Where it passes `units` (an
    // offset between the two halves of a surrogate pair), the place is in that character's row:
    // the row after it when the character ends a row cut from its line.
    qint64 characterStart = i;
    // Walks from the block start. An LF after a CR, a UTF-8 continuation byte and a pair's second
    // byte add nothing. Any other byte starts a character that adds its units, and the walk stops
    // at the first start where the count has reached units.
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
    // If a character overshoots, the place is that character's start. Example: units 51, counted
    // 50, and a character adding 2 makes 52, so byte is characterStart.
    const qint64 byte = start + (counted > units ? characterStart : i);
    const RowKey row = rowHoldingByte(byte);
    const qint64 column = units - unitsBeforeByte(row.at);
    // The column counts from the row's start and is clamped into the row's text.
    return {row, std::clamp<qint64>(column, 0, rowText(row).size())};
}

// Editing the log viewer's text: the edited rows take the place of the log's rows they came from.
EditedRegion& LogDocument::materialise(RowKey row)
{
    const auto it = log_.edits.find(row.at);
    if (it != log_.edits.end())
        return it->second;
    // A log row becomes a one-row region ending where the next row starts, carrying the row's
    // decoded text and its break. An existing region is returned unchanged.
    const logrows::Row r = logrows::rowAt(*bytes_, row.at);
    return log_.edits[row.at] = EditedRegion{r.next, {EditedRow{decodeRow(r), r.hardBreak}}};
}

TextPos LogDocument::insert(TextPos at, const QString& text)
{
    EditedRegion& region = materialise(at.row);
    auto& rows = region.rows;
    // The row is copied because erase below invalidates it.
    const EditedRow edited = rows[size_t(at.row.sub)];
    const QString tail = edited.text.mid(at.column);
    // Head, inserted text and tail are joined, then split at each newline. Inserting "a\nb" at
    // column 2 of "xyzw" gives "xya" and "bzw", and the returned place is {sub+1, 1}.
    const QStringList parts = (edited.text.left(at.column) + text + tail).split(QLatin1Char('\n'));
    std::vector<EditedRow> added;
    for (const QString& part : parts)
        added.push_back({part, true});
    // Every new row but the last has a hard break; the last keeps the original row's break.
    added.back().hardBreak = edited.hardBreak;
    const auto place = rows.begin() + at.row.sub;
    // Erasing and then inserting at the returned iterator replaces the one row with the new rows.
    rows.insert(rows.erase(place), added.begin(), added.end());
    return {{at.row.at, at.row.sub + qint32(parts.size()) - 1}, parts.last().size() - tail.size()};
}

TextPos LogDocument::remove(TextPos from, TextPos to)
{
    if (to < from)
        std::swap(from, to);
    std::vector<EditedRow> rows;
    // The new region keeps the rows before from.row in from's region.
    if (const EditedRegion* first = editedAt(from.row.at))
        rows.assign(first->rows.begin(), first->rows.begin() + from.row.sub);
    // From's head and to's tail are joined into one row, which takes to's break.
    rows.push_back({rowText(from.row).left(from.column) + rowText(to.row).mid(to.column), endsWithBreak(to.row)});
    qint64 stop = 0;
    if (const EditedRegion* last = editedAt(to.row.at)) {
        rows.insert(rows.end(), last->rows.begin() + to.row.sub + 1, last->rows.end());
        stop = last->to;
    } else {
        stop = logrows::rowAt(*bytes_, to.row.at).next;
    }
    // The region must be erased after the texts above are read, because it replaces every region
    // from from.row.at up to stop.
    log_.edits.erase(log_.edits.lower_bound(from.row.at), log_.edits.lower_bound(stop));
    log_.edits[from.row.at] = EditedRegion{stop, std::move(rows)};
    return {{from.row.at, from.row.sub}, from.column};
}

TextPos LogDocument::previous(TextPos p) const
{
    if (p.column > 0)
        return {p.row, p.column - 1};
    const std::optional<RowKey> before = previousRow(p.row);
    if (!before)
        return p;
    const qsizetype size = rowText(*before).size();
    // A row without a hard break meets the next row with no break unit between them, so its end is
    // the same place as the next row's start. Stepping back from that start lands one before the
    // row's end.
    return {*before, endsWithBreak(*before) ? size : std::max<qsizetype>(0, size - 1)};
}

TextPos LogDocument::next(TextPos p) const
{
    if (p.column < rowText(p.row).size())
        return {p.row, p.column + 1};
    const std::optional<RowKey> after = nextRow(p.row);
    if (!after)
        return p;
    // After a row without a hard break, the next row's start equals this row's end, so stepping
    // forward lands one character into the next row.
    return {*after, endsWithBreak(p.row) ? 0 : std::min<qsizetype>(1, rowText(*after).size())};
}

// The log viewer's text while the engine writes the log: the log grows under the edited rows.
void LogDocument::followSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    const qint64 oldSize = log_.source->size();
    log_.source = std::move(source);
    log_.scan = std::move(scan);
    bytes_ = std::make_unique<LogBytes>(log_.source, *log_.scan);
    // The lost-block corrections belong to the old source.
    corrected_.clear();
    correctedFor_ = 0;
    // With no edits, or when the log did not grow, the edits stand as they are.
    if (log_.edits.empty() || log_.source->size() <= oldSize)
        return;
    // Edited rows that stood for the log's last row go on with what the engine appends to that row.
    auto last = std::prev(log_.edits.end());
    EditedRegion& region = last->second;
    // Only the last region can reach past the old end. If its to is at or before the old size, it
    // stands for rows still in the log.
    if (region.to <= oldSize)
        return;
    // The region stood for the row that was last at the old size. That row's bytes appended since,
    // up to its text end, join the region's last row, and the region now ends where that row ends.
    const logrows::Row row = logrows::rowAt(*bytes_, logrows::rowStartAt(*bytes_, oldSize));
    EditedRow& tail = region.rows.back();
    if (row.textEnd > oldSize)
        tail.text += log_.scan->decode(bytes_->span(oldSize, row.textEnd));
    tail.hardBreak = row.hardBreak;
    region.to = row.next;
}
