#include "logview/core/scan/scankernel.h"

#include "logview/core/bytes/logsource.h"
#include "text/codepagetable.h"

#include <vector>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

qint64 DoubleByteReading::read(const unsigned char* bytes, qint64 size)
{
    const std::array<unsigned char, 256>& leads = table->leads();
    const std::array<unsigned char, 256>& trails = table->trails();
    qint64 seconds = 0;
    unsigned previous = lead ? 1u : 0u;
    for (qint64 i = 0; i < size; ++i) {
        const unsigned second = previous & trails[bytes[i]];
        seconds += second;
        previous = (second ^ 1u) & leads[bytes[i]];
    }
    lead = previous != 0;
    return seconds;
}

// Counting bits is one instruction on the x86-64 processors of the last fifteen years, but not in
// the baseline the program is built for, where it is a call: the loops that count are built twice
// and the loader picks the one the processor runs (where the system's loader can).
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define VARNEL_COUNTING_LOOP __attribute__((target_clones("popcnt", "default")))
#else
#define VARNEL_COUNTING_LOOP
#endif

namespace {
// Of 64 bytes whose lead bytes are the set bits of `leads` and trail bytes those of `trails`, with
// every lead byte also a trail byte: how many are a pair's second byte, `lead` carried in and out.
// A run of lead bytes reads as pairs from its start; a run of odd length ends with a lead byte
// whose pair takes the byte after the run if that is a trail byte.
inline qint64 secondsOf64(quint64 leads, quint64 trails, bool& lead)
{
    qint64 seconds = 0;
    if (lead && (trails & 1)) {
        seconds = 1; // the first byte ends the pair begun before
        leads &= ~quint64(1);
    }
    constexpr quint64 kEven = 0x5555555555555555ull;
    const quint64 starts = leads & ~(leads << 1);
    const quint64 evenEnds = (leads + (starts & kEven)) & ~leads;
    const quint64 oddEnds = (leads + (starts & ~kEven)) & ~leads;
    const quint64 afterOddRun = (evenEnds & ~kEven) | (oddEnds & kEven); // the byte after a run of odd length
    const int lastRun = (leads >> 63) ? (~leads == 0 ? 64 : __builtin_clzll(~leads)) : 0;
    const int lastOdd = lastRun & 1;
    seconds += (__builtin_popcountll(leads) - __builtin_popcountll(afterOddRun) - lastOdd) / 2
               + __builtin_popcountll(afterOddRun & trails);
    lead = lastOdd != 0;
    return seconds;
}

#if defined(__SSE2__)
// Up to four ranges of bytes, to compare sixteen bytes with at once.
struct SimdRanges {
    __m128i first[4];
    __m128i span[4];
    int count = 0;

    explicit SimdRanges(const std::vector<CodePageTable::ByteRange>& ranges)
    {
        for (const CodePageTable::ByteRange& r : ranges) {
            first[count] = _mm_set1_epi8(char(r.first));
            span[count++] = _mm_set1_epi8(char(r.last - r.first));
        }
    }
    // The bytes of `v` that fall in any of the ranges, as bits.
    unsigned mask(__m128i v) const
    {
        __m128i any = _mm_setzero_si128();
        for (int i = 0; i < count; ++i) {
            const __m128i offset = _mm_sub_epi8(v, first[i]);
            any = _mm_or_si128(any, _mm_cmpeq_epi8(_mm_min_epu8(offset, span[i]), offset));
        }
        return unsigned(_mm_movemask_epi8(any));
    }
};

VARNEL_COUNTING_LOOP qint64 secondsOfMany(const unsigned char* bytes, qint64 size, const CodePageTable& table, bool& lead)
{
    const SimdRanges leadRanges(table.leadRanges());
    const SimdRanges trailRanges(table.trailRanges());
    qint64 seconds = 0;
    for (qint64 i = 0; i + 64 <= size; i += 64) {
        __m128i v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * k));
        // Without a byte above ASCII there is no lead byte: only the first byte can end a pair.
        const __m128i high = _mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]));
        if (_mm_movemask_epi8(high) == 0) {
            seconds += lead && table.isTrail(bytes[i]);
            lead = false;
            continue;
        }
        quint64 leads = 0;
        quint64 trails = 0;
        for (int k = 0; k < 4; ++k) {
            leads |= quint64(leadRanges.mask(v[k])) << (16 * k);
            trails |= quint64(trailRanges.mask(v[k])) << (16 * k);
        }
        seconds += secondsOf64(leads, trails, lead);
    }
    return seconds;
}
#endif
} // namespace

qint64 DoubleByteReading::readMany(const unsigned char* bytes, qint64 size)
{
    qint64 seconds = 0;
    qint64 i = 0;
#if defined(__SSE2__)
    if (table->leadsAreTrails() && table->leadRanges().size() <= 4 && table->trailRanges().size() <= 4) {
        i = size / 64 * 64;
        seconds = secondsOfMany(bytes, i, *table, lead);
    }
#endif
    return seconds + read(bytes + i, size - i);
}

namespace {
void scanTailBytes(const char* data, qint64 size, bool& afterCR, BlockCounts& counts)
{
    for (qint64 i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        counts.trail += (b & 0xC0) == 0x80;
        counts.fourByte += b >= 0xF0;
        counts.crlf += b == '\n' && afterCR;
        afterCR = b == '\r';
    }
}
} // namespace

VARNEL_COUNTING_LOOP BlockCounts scanBlock(const char* data, qint64 size, bool afterCR, Utf8Validator& validator,
                                           BlockChecksum& checksum, DoubleByteReading& doubleByte)
{
    BlockCounts counts;
    qint64 i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i trailAbove = _mm_set1_epi8(-64); // 0x80..0xBF are the signed bytes below -64
    const __m128i fourAbove = _mm_set1_epi8(-17);  // 0xF0..0xFF are the signed bytes -16..-1
    const __m128i zero = _mm_setzero_si128();
    unsigned carry = afterCR ? 1u : 0u;
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        quint64 words[2];
        std::memcpy(words, data + i, 16);
        checksum.addPair(words[0], words[1]);
        const unsigned crMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const unsigned lfMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        counts.crlf += __builtin_popcount(lfMask & ((crMask << 1) | carry));
        carry = crMask >> 15;
        const unsigned high = unsigned(_mm_movemask_epi8(v));
        if (high == 0 && validator.betweenCharacters())
            continue;
        counts.trail += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, trailAbove))));
        counts.fourByte += __builtin_popcount(
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(v, fourAbove), _mm_cmplt_epi8(v, zero)))));
        if (validator.valid())
            validator.feed16(reinterpret_cast<const unsigned char*>(data + i), high);
    }
    afterCR = carry != 0;
#endif
    checksum.add(data + i, size - i);
    if (validator.valid())
        validator.feed(reinterpret_cast<const unsigned char*>(data + i), size - i);
    scanTailBytes(data + i, size - i, afterCR, counts);
    // A second pass over the block, while it is in the cache.
    if (doubleByte.table)
        counts.seconds = doubleByte.readMany(reinterpret_cast<const unsigned char*>(data), size);
    return counts;
}
