// Finding a pattern's places in the log's bytes: the first and last byte of its run pick the places
// worth a look, sixteen at a time where the machine has the instructions for it.
#include "logview/core/find/logpattern.h"
#include "logview/core/logsizes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
#if defined(__SSE2__)
// The bytes of a set, when it has few enough to compare one by one.
struct AnchorBytes {
    __m128i values[4];
    int count = 0;
    bool usable = true;
};

template <typename Set>
AnchorBytes anchorBytesOf(const Set& set)
{
    AnchorBytes c;
    for (int b = 0; b < 256; ++b) {
        if (!set[size_t(b)])
            continue;
        if (c.count == 4) {
            c.usable = false;
            break;
        }
        c.values[c.count++] = _mm_set1_epi8(char(b));
    }
    return c;
}

__m128i matchingAnchor(const AnchorBytes& c, __m128i v)
{
    __m128i any = _mm_setzero_si128();
    for (int i = 0; i < c.count; ++i)
        any = _mm_or_si128(any, _mm_cmpeq_epi8(v, c.values[i]));
    return any;
}
#endif
} // namespace

// Calls visit(runAt) for each place in [from, to) where the run's first and last bytes fit, in
// order, until visit returns true.
template <typename Visit>
bool LogPattern::scan(const char* data, qint64 size, qint64 from, qint64 to, Visit visit) const
{
    const qint64 lastOffset = qint64(runBytes_.size()) - 1;
    to = std::min(to, size - lastOffset);
    const ByteSet& first = runBytes_.front();
    const ByteSet& last = runBytes_.back();
    qint64 at = std::max<qint64>(0, from);
#if defined(__SSE2__)
    const AnchorBytes firstBytes = anchorBytesOf(first);
    const AnchorBytes lastBytes = anchorBytesOf(last);
    if (firstBytes.usable && lastBytes.usable) {
        for (; at + 16 <= to; at += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + lastOffset));
            unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(matchingAnchor(firstBytes, a), matchingAnchor(lastBytes, b))));
            for (; mask != 0; mask &= mask - 1)
                if (visit(at + __builtin_ctz(mask)))
                    return true;
        }
    }
#endif
    for (; at < to; ++at)
        if (first[static_cast<unsigned char>(data[at])] && last[static_cast<unsigned char>(data[at + lastOffset])] && visit(at))
            return true;
    return false;
}

std::optional<ByteMatch> LogPattern::firstIn(const char* data, qint64 size, qint64 from, qint64 to,
                                             const StartTest& starts) const
{
    if (impossible_ || runBytes_.empty())
        return std::nullopt;
    std::optional<ByteMatch> best;
    // A match's run lies at most longestBefore_ bytes after its start, so once the run's place is
    // that far past the best start found, no earlier start can follow.
    scan(data, size, from, to + longestBefore_, [&](qint64 runAt) {
        if (best && runAt > best->start + longestBefore_)
            return true;
        const std::optional<ByteMatch> m = verify(data, size, runAt, starts);
        if (m && m->start >= from && m->start < to && (!best || m->start < best->start))
            best = m;
        return false;
    });
    return best;
}

std::optional<ByteMatch> LogPattern::lastIn(const char* data, qint64 size, qint64 from, qint64 to,
                                            const StartTest& starts) const
{
    if (impossible_ || runBytes_.empty())
        return std::nullopt;
    // Slices from the end backwards, each looked through forwards.
    constexpr qint64 kSlice = logsizes::kSliceBytes;
    for (qint64 sliceEnd = to; sliceEnd > from;) {
        const qint64 sliceStart = std::max(from, sliceEnd - kSlice);
        std::optional<ByteMatch> best;
        scan(data, size, sliceStart, sliceEnd + longestBefore_, [&](qint64 runAt) {
            const std::optional<ByteMatch> m = verify(data, size, runAt, starts);
            if (m && m->start >= sliceStart && m->start < sliceEnd && (!best || m->start > best->start))
                best = m;
            return false;
        });
        if (best)
            return best;
        sliceEnd = sliceStart;
    }
    return std::nullopt;
}

std::optional<qint64> LogPattern::matchTextAt(QStringView text, qsizetype at) const
{
    qsizetype i = at;
    for (size_t k = 0; k < characters_.size(); ++k) {
        if (i >= text.size())
            return std::nullopt;
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(text[i], text[i + 1]), width = 2;
        if (!sameCharacter(c, k))
            return std::nullopt;
        i += width;
    }
    return i;
}

std::optional<ByteMatch> LogPattern::firstInText(QStringView text, qsizetype from, qsizetype to) const
{
    for (qsizetype at = std::max<qsizetype>(0, from); !characters_.empty() && at < std::min(to, text.size()); ++at)
        if (const std::optional<qint64> end = matchTextAt(text, at))
            return ByteMatch{at, *end};
    return std::nullopt;
}

std::optional<ByteMatch> LogPattern::lastInText(QStringView text, qsizetype from, qsizetype to) const
{
    for (qsizetype at = std::min(to, text.size()) - 1; !characters_.empty() && at >= std::max<qsizetype>(0, from); --at)
        if (const std::optional<qint64> end = matchTextAt(text, at))
            return ByteMatch{at, *end};
    return std::nullopt;
}
