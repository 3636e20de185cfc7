#include "logview/core/document/logrows.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logencoding.h"
#include "logview/core/scan/logscan.h"
#include "text/utf8.h"

#include <algorithm>
#include <optional>

namespace logrows {
namespace {
// The bytes [start, start + size()) of the log, with the log's own size.
struct RowWindow {
    qint64 start;
    qint64 logSize;
    QByteArray bytes;
    char at(qint64 position) const { return bytes.at(position - start); }
    bool holds(qint64 position) const { return position >= start && position < start + bytes.size(); }
    qint64 end() const { return start + bytes.size(); }
};

RowWindow rowWindowAround(const LogBytes& bytes, qint64 position)
{
    const qint64 from = std::max<qint64>(0, position - 3 * kSegmentBytes - 16);
    return {from, bytes.size(), bytes.span(from, position + 4 * kSegmentBytes + 16)};
}

// The line that holds a place: where its text starts and ends (its line break, or the end of the
// log); nullopt where that lies beyond the window, so far that it does not matter.
struct LineSpan {
    std::optional<qint64> start;
    std::optional<qint64> end;
};

LineSpan lineSpanHolding(const RowWindow& w, qint64 p)
{
    LineSpan line;
    // A place on a line break belongs to the line that the break ends.
    qint64 origin = p;
    if (w.holds(p) && isLineBreakByte(w.at(p))) {
        origin = (w.at(p) == '\n' && p > 0 && w.holds(p - 1) && w.at(p - 1) == '\r') ? p - 1 : p;
        line.end = origin;
    }
    for (qint64 j = origin - 1; j >= w.start && !line.start; --j)
        if (isLineBreakByte(w.at(j)))
            line.start = j + 1;
    if (!line.start && w.start == 0)
        line.start = 0;
    for (qint64 j = origin; j < w.end() && !line.end; ++j)
        if (isLineBreakByte(w.at(j)))
            line.end = j;
    if (!line.end && w.end() >= w.logSize)
        line.end = w.logSize;
    return line;
}

// The cut near the multiple `m`: moved forward over at most three continuation bytes, or over the
// second byte of a pair when the log reads in a double-byte code page. The two rules agree where the
// byte at `m` is ASCII and cannot end a pair, so only elsewhere does the scan's verdict matter.
qint64 adjustedCut(const LogBytes& bytes, const RowWindow& w, qint64 m)
{
    const LogScan& scan = bytes.scan();
    if (scan.codePage().isDoubleByte() && m > 0 && w.holds(m) && w.holds(m - 1)) {
        const CodePageTable& table = scan.codePage().table();
        const auto b = static_cast<unsigned char>(w.at(m));
        const bool mayEndPair = table.isLead(static_cast<unsigned char>(w.at(m - 1))) && table.isTrail(b);
        if ((b >= 0x80 || mayEndPair) && !scan.encoding().isUtf8())
            return !mayEndPair || scan.startsDoubleByteCharacter(bytes, m) ? m : m + 1;
    }
    qint64 p = m;
    while (p < m + 3 && w.holds(p) && isUtf8Continuation(w.at(p)))
        ++p;
    return p;
}

// Whether `c` cuts the line: a long line, and far enough inside it. Unknown ends lie far away.
bool cutsLine(const LineSpan& line, qint64 c)
{
    const bool farFromStart = !line.start || c - *line.start >= kCutMargin;
    const bool farFromEnd = !line.end || *line.end - c >= kCutMargin;
    const bool longLine = !line.start || !line.end || *line.end - *line.start > kSegmentBytes;
    return longLine && farFromStart && farFromEnd;
}
} // namespace

Row rowAt(const LogBytes& bytes, qint64 start)
{
    const qint64 size = bytes.size();
    if (start >= size)
        return {size, size, size + 1, false};
    const RowWindow w = rowWindowAround(bytes, start);
    const LineSpan line = lineSpanHolding(w, start);
    for (qint64 k = start / kSegmentBytes; k <= start / kSegmentBytes + 3; ++k) {
        const qint64 c = adjustedCut(bytes, w, k * kSegmentBytes);
        if (c <= start)
            continue;
        if (line.end && c >= *line.end)
            break;
        if (cutsLine(line, c))
            return {start, c, c, false};
    }
    const qint64 end = line.end.value_or(size);
    if (end >= size)
        return {start, size, size + 1, false};
    const bool pair = w.at(end) == '\r' && end + 1 < size && w.at(end + 1) == '\n';
    return {start, end, end + (pair ? 2 : 1), true};
}

qint64 rowStartAt(const LogBytes& bytes, qint64 at)
{
    const qint64 size = bytes.size();
    at = std::clamp<qint64>(at, 0, size);
    const RowWindow w = rowWindowAround(bytes, at);
    const LineSpan line = lineSpanHolding(w, at);
    for (qint64 k = at / kSegmentBytes; k >= std::max<qint64>(0, at / kSegmentBytes - 3); --k) {
        const qint64 c = adjustedCut(bytes, w, k * kSegmentBytes);
        if (c > at || (line.end && c >= *line.end))
            continue;
        if (line.start && c <= *line.start)
            break;
        if (cutsLine(line, c))
            return c;
    }
    return line.start.value_or(w.start);
}

} // namespace logrows
