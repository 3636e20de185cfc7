#include "logview/core/document/logrows.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logencoding.h"
#include "logview/core/scan/logscan.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace logrows {
namespace {
// The bytes [start, start + size) of the log around a place, with the log's own size. Held in place:
// a row is found for each row painted, moved over or counted, and a copy on the heap each time would
// cost more than reading the bytes.
constexpr qint64 kWindowBefore = 3 * kSegmentBytes + 16;
constexpr qint64 kWindowAfter = 4 * kSegmentBytes + 16;

struct RowWindow {
    qint64 start = 0;
    qint64 logSize = 0;
    qint64 size = 0;
    std::array<char, size_t(kWindowBefore + kWindowAfter)> bytes;
    char at(qint64 position) const { return bytes[size_t(position - start)]; }
    bool holds(qint64 position) const { return position >= start && position < start + size; }
    qint64 end() const { return start + size; }
    // The first and the last line break in [from, to) (within the window), or -1.
    qint64 firstBreak(qint64 from, qint64 to) const;
    qint64 lastBreak(qint64 from, qint64 to) const;

private:
    // Whether any of the eight bytes at `position` is a CR or an LF: a line is looked through eight
    // bytes a step.
    bool wordHasBreak(qint64 position) const
    {
        constexpr quint64 kOnes = 0x0101010101010101ull;
        constexpr quint64 kHighs = 0x8080808080808080ull;
        quint64 word;
        std::memcpy(&word, bytes.data() + (position - start), sizeof word);
        const auto hasZeroByte = [](quint64 x) { return ((x - kOnes) & ~x & kHighs) != 0; };
        return hasZeroByte(word ^ (kOnes * '\n')) || hasZeroByte(word ^ (kOnes * '\r'));
    }
};

qint64 RowWindow::firstBreak(qint64 from, qint64 to) const
{
    from = std::max(from, start);
    to = std::min(to, end());
    qint64 j = from;
    while (j + 8 <= to && !wordHasBreak(j))
        j += 8;
    for (; j < to; ++j)
        if (isLineBreakByte(at(j)))
            return j;
    return -1;
}

qint64 RowWindow::lastBreak(qint64 from, qint64 to) const
{
    from = std::max(from, start);
    to = std::min(to, end());
    qint64 j = to;
    while (j - 8 >= from && !wordHasBreak(j - 8))
        j -= 8;
    for (; j > from; --j)
        if (isLineBreakByte(at(j - 1)))
            return j - 1;
    return -1;
}

void readRowWindow(const LogBytes& bytes, qint64 position, RowWindow& w)
{
    w.start = std::max<qint64>(0, position - kWindowBefore);
    w.logSize = bytes.size();
    w.size = bytes.read(w.start, position + kWindowAfter, w.bytes.data());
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
    if (const qint64 before = w.lastBreak(w.start, origin); before >= 0)
        line.start = before + 1;
    if (!line.start && w.start == 0)
        line.start = 0;
    if (const qint64 after = line.end ? -1 : w.firstBreak(origin, w.end()); after >= 0)
        line.end = after;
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
    RowWindow w;
    readRowWindow(bytes, start, w);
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
    RowWindow w;
    readRowWindow(bytes, at, w);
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
