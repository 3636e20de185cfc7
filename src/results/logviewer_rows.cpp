#include "results/logviewer_rows.h"

#include "results/logviewer_codec.h"

#include <algorithm>

namespace logrows {
namespace {
// The bytes [start, start + size()) of the log, with the log's own size.
struct Window {
    qint64 start;
    qint64 logSize;
    QByteArray bytes;
    char at(qint64 position) const { return bytes.at(position - start); }
    bool holds(qint64 position) const { return position >= start && position < start + bytes.size(); }
};

// The cut near the multiple `m`: moved forward over at most three continuation bytes.
qint64 cutNear(const Window& w, qint64 m)
{
    qint64 p = m;
    while (p < m + 3 && w.holds(p) && isTrailByte(w.at(p)))
        ++p;
    return p;
}

// Whether `c` cuts the line whose text starts after `lineStart`.
bool cutsLine(const Window& w, qint64 c, qint64 lineStart)
{
    return c > lineStart && c < w.logSize && w.holds(c) && !isLineBreakByte(w.at(c));
}

// The end of the last line break that ends at or before `at`, looking back to the window's start;
// -1 when there is none there (and the window does not reach the start of the log).
qint64 lastBreakEnd(const Window& w, qint64 at)
{
    for (qint64 j = at - 1; j >= w.start; --j) {
        const char c = w.at(j);
        if (c == '\n')
            return j + 1;
        if (c == '\r') {
            const bool pair = j + 1 < w.logSize && w.at(j + 1) == '\n';
            if (!pair || j + 2 <= at)
                return pair ? j + 2 : j + 1;
        }
    }
    return w.start == 0 ? 0 : -1;
}
} // namespace

Row rowAt(const ByteSource& bytes, qint64 start)
{
    const qint64 size = bytes.size();
    if (start >= size)
        return {size, size, size + 1, false};
    // From the multiple at or before the start to just past the next cut and its line break.
    const qint64 k = start / kSegmentBytes;
    const qint64 from = k * kSegmentBytes;
    const Window w{from, size, bytes.span(from, std::min(size, from + kSegmentBytes + 8))};
    qint64 cut = cutNear(w, k * kSegmentBytes);
    if (cut <= start)
        cut = cutNear(w, (k + 1) * kSegmentBytes);
    const qint64 limit = std::min(cut, size - 1);
    for (qint64 p = start; p <= limit; ++p) {
        const char c = w.at(p);
        if (isLineBreakByte(c)) {
            const bool pair = c == '\r' && p + 1 < size && w.at(p + 1) == '\n';
            return {start, p, p + (pair ? 2 : 1), true};
        }
    }
    if (cut < size)
        return {start, cut, cut, false};
    return {start, size, size + 1, false};
}

qint64 rowStartAt(const ByteSource& bytes, qint64 at)
{
    const qint64 size = bytes.size();
    at = std::clamp<qint64>(at, 0, size);
    if (at == 0)
        return 0;
    const qint64 from = std::max<qint64>(0, at - 2 * kSegmentBytes - 8);
    const Window w{from, size, bytes.span(from, std::min(size, at + 2))};
    const qint64 lineStart = lastBreakEnd(w, at);
    const qint64 k = at / kSegmentBytes;
    for (qint64 m = k; m >= std::max<qint64>(0, k - 1); --m) {
        const qint64 cut = cutNear(w, m * kSegmentBytes);
        if (cut <= at && cutsLine(w, cut, lineStart))
            return cut;
    }
    return std::max<qint64>(lineStart, from);
}

} // namespace logrows
