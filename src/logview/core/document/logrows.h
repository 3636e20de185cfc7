#pragma once
#include "logview/core/logsizes.h"
#include <QtGlobal>

class LogBytes;

// The rows of the log viewer, found from the bytes around a place alone, so that no index of the
// whole log is needed. A line ends at LF, CR LF or a lone CR. A line longer than kSegmentBytes is
// cut into rows with no line break between them, so that no row is ever laid out whole: at the
// multiples of kSegmentBytes counted from the start of the log that lie at least kCutMargin bytes
// inside the line's text, each moved forward so that no character is cut in half: over at most
// three UTF-8 continuation bytes, or in a log read in a double-byte code page over the second byte
// of a pair. A line of at most kSegmentBytes is one row, and no row is longer than kLongestRow.
namespace logrows {

inline constexpr qint64 kSegmentBytes = logsizes::kSegmentBytes;
inline constexpr qint64 kCutMargin = kSegmentBytes / 4;
inline constexpr qint64 kLongestRow = kSegmentBytes + 2 * kCutMargin + 3;

struct Row {
    qint64 start = 0;
    qint64 textEnd = 0;     // where its text ends: its line break, its cut or the end of the log
    qint64 next = 0;        // the start of the next row; size() + 1 for the last row
    bool hardBreak = false; // a line break follows its text
};

// The row that starts at `start` (a row start, or size()).
Row rowAt(const LogBytes& bytes, qint64 start);
// The start of the row that holds the byte at `at` (0 <= at <= size()); its line break belongs to it.
qint64 rowStartAt(const LogBytes& bytes, qint64 at);

} // namespace logrows
