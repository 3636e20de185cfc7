#pragma once
#include "logview/core/bytes/logencoding.h"
#include "logview/core/document/logrows.h"

#include <QByteArray>
#include <QString>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class LogBytes;
class LogScan;
class LogSource;

// A row of the document: the row of the log that starts at byte `at`, or, where the user has
// edited, the `sub`-th of the edited rows that stand in the place of the log's rows from `at` on.
struct RowKey {
    qint64 at = 0;
    qint32 sub = 0;
    auto operator<=>(const RowKey&) const = default;
};

// A place in the text: a row and a character (UTF-16 unit) in it.
struct TextPos {
    RowKey row;
    qsizetype column = 0;
    auto operator<=>(const TextPos&) const = default;
};

struct EditedRow {
    QString text;
    bool hardBreak = true; // a line break follows (not so for a segment continued without one)
};
// The rows the user has edited stand in the place of the log's rows [from, to): `to` is the start
// of the next row of the log, or its size + 1 when they reach its end. Keyed by `from`.
struct EditedRegion {
    qint64 to = 0;
    std::vector<EditedRow> rows;
};
using EditedRegions = std::map<qint64, EditedRegion>;

// What the document's text is made of: the log, its scan and the rows the user has edited. A copy
// is read off the window's thread (with a LogBytes of its own) while the window goes on.
struct LogSnapshot {
    std::shared_ptr<LogSource> source;
    std::shared_ptr<LogScan> scan;
    EditedRegions edits;
};

// The text of the log viewer. The log stays in its file: its rows are found from the bytes around
// them (logrows), decoded when shown, and counted by the scan's sparse index; the rows the user edits
// are kept as text of their own. Nothing ever holds the whole text.
class LogDocument {
public:
    static constexpr qint64 kSegmentBytes = logrows::kSegmentBytes;

    LogDocument();
    ~LogDocument();

    // The log, as scanned by `scan` (whose encoding decodes every row that is not plain ASCII).
    void setSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan);
    // Bytes of a small log, scanned at once; read in `codePage` when they are not UTF-8.
    void setBytes(QByteArray bytes, const LogEncoding& codePage = LogEncoding::codePage(CodePage()));
    void setText(const QString& text);
    // The same log grown, as LogFollower reads it: the edited rows stay where they are, and edited
    // rows that reached the log's end take in the rest of the row they ended in.
    void followSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan);

    const std::shared_ptr<LogSource>& source() const { return log_.source; }
    const std::shared_ptr<LogScan>& scan() const { return log_.scan; }
    const LogSnapshot& snapshot() const { return log_; }
    const LogBytes& bytes() const;

    RowKey lastRow() const;
    std::optional<RowKey> nextRow(RowKey row) const;
    std::optional<RowKey> previousRow(RowKey row) const;
    QString rowText(RowKey row) const;
    // False when the row is a segment continued on the next row without a line break.
    bool endsWithBreak(RowKey row) const;
    TextPos end() const;
    // `row` if it is a row of the document; else the row that now stands in its place.
    RowKey validRow(RowKey row) const;
    // The row of the log that holds byte `at` (outside the edited rows).
    RowKey rowHoldingByte(qint64 at) const;

    // Both return the position just after the change; `text` may hold "\n" line breaks.
    TextPos insert(TextPos at, const QString& text);
    TextPos remove(TextPos from, TextPos to);
    QString text(TextPos from, TextPos to) const;
    QString toPlainText() const;

    // The neighbouring character positions, stepping over segment joins as over one character.
    TextPos previous(TextPos p) const;
    TextPos next(TextPos p) const;

    // A place along the document for the scroll bar: the log's bytes, each edited row its length + 1.
    qint64 coordinateOf(RowKey row) const;
    RowKey rowAtCoordinate(qint64 coordinate) const;

    // Places as character offsets into the whole text, each line break one character. These wait
    // for the scan's index.
    qint64 characterCount() const;
    qint64 offsetOf(TextPos pos) const;
    TextPos positionOfOffset(qint64 offset) const;

private:
    struct CoordinateMeasure;
    struct OffsetMeasure;
    template <typename Measure>
    qint64 measureBefore(RowKey row, const Measure& measure) const;
    template <typename Measure>
    TextPos positionAtMeasure(qint64 target, const Measure& measure) const;

    const EditedRegion* editedAt(qint64 from) const;
    const EditedRegion* editedHolding(qint64 byte, qint64* from) const;
    EditedRegion& materialise(RowKey row);
    QString decodeRow(const logrows::Row& row) const;
    qint64 unitsBeforeByte(qint64 byte) const;
    bool blockStartsInside(qint64 block) const;
    const std::vector<qint64>& unitsBefore() const;
    TextPos positionOfFileOffset(qint64 units) const;

    LogSnapshot log_;
    std::unique_ptr<LogBytes> bytes_;
    mutable std::vector<qint64> corrected_; // unitsBefore() once blocks are lost
    mutable int correctedFor_ = 0;
};
