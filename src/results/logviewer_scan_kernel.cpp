/*
 * Counts one block's bytes in a single pass and updates the state that carries across blocks. It
 * counts UTF-8 continuation bytes, bytes 0xF0 and above, CR LF pairs and second bytes of
 * double-byte pairs, and it feeds the checksum and a streaming UTF-8 check. Utf8Validator keeps
 * the bytes still owed by a sequence and the range the next byte must fall in, so a sequence can
 * straddle two blocks. DoubleByteReading keeps whether the last byte was an unpaired lead. With
 * SSE2 the scan runs 16 bytes at a time on byte masks, and the remainder goes through the byte
 * loop.
 */
#include "results/logviewer_scan_kernel.h"

#include "results/logviewer_source.h"
#include "text/codepagetable.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void Utf8Validator::take(unsigned char b)
{
    if (need_ > 0) {
        // Only the first continuation byte has a narrowed range; after it the range is reset to
        // 0x80..0xBF. For example, E0 needs A0..BF next, then any 80..BF.
        valid_ = b >= low_ && b <= high_;
        --need_;
        low_ = 0x80;
        high_ = 0xBF;
    } else if (b >= 0x80) {
        // The lead byte fixes the length and the range of the byte after it (no overlong forms,
        // no surrogates, nothing beyond U+10FFFF).
        if (b >= 0xC2 && b <= 0xDF)
            need_ = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            need_ = 2, low_ = b == 0xE0 ? 0xA0 : 0x80, high_ = b == 0xED ? 0x9F : 0xBF;
        else if (b >= 0xF0 && b <= 0xF4)
            need_ = 3, low_ = b == 0xF0 ? 0x90 : 0x80, high_ = b == 0xF4 ? 0x8F : 0xBF;
        else
            valid_ = false;
    }
}

void Utf8Validator::feed(const unsigned char* bytes, qint64 size)
{
    // Stops at the first invalid byte; once invalid the validator stays so.
    for (qint64 i = 0; i < size && valid_; ++i)
        take(bytes[i]);
}

void Utf8Validator::feed16(const unsigned char* bytes, unsigned high)
{
    // high has one bit per byte of 0x80 and above, so only those bytes are taken. Any gap between
    // them while a sequence is open is an ASCII byte where a continuation was due.
    int next = 0; // the place right after the last byte taken
    while (high != 0 && valid_) {
        const int at = __builtin_ctz(high);
        high &= high - 1;
        if (need_ > 0 && at != next) {
            valid_ = false; // an ASCII byte inside a sequence
            return;
        }
        take(bytes[at]);
        next = at + 1;
    }
    // A sequence left open must continue at byte 16, in the next group; otherwise the byte right
    // after it is ASCII.
    if (need_ > 0 && next != 16)
        valid_ = false;
}

qint64 DoubleByteReading::read(const unsigned char* bytes, qint64 size)
{
    const std::array<unsigned char, 256>& leads = table->leads();
    const std::array<unsigned char, 256>& trails = table->trails();
    qint64 seconds = 0;
    // A lead held over from the previous call can pair with this call's first byte.
    unsigned previous = lead ? 1u : 0u;
    for (qint64 i = 0; i < size; ++i) {
        // A byte that completes a pair is not itself taken as a lead. For lead L then X: X counts
        // as a second, and previous becomes 0 even if X could also lead.
        const unsigned second = previous & trails[bytes[i]];
        seconds += second;
        previous = (second ^ 1u) & leads[bytes[i]];
    }
    lead = previous != 0;
    return seconds;
}

namespace {
void scanTailBytes(const char* data, qint64 size, bool& afterCR, BlockCounts& counts)
{
    for (qint64 i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Continuation bytes are 10xxxxxx.
        counts.trail += (b & 0xC0) == 0x80;
        counts.fourByte += b >= 0xF0;
        counts.crlf += b == '\n' && afterCR;
        afterCR = b == '\r';
    }
}
} // namespace

BlockCounts scanBlock(const char* data, qint64 size, bool afterCR, Utf8Validator& validator, BlockChecksum& checksum,
                      DoubleByteReading& doubleByte)
{
    BlockCounts counts;
    qint64 i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Signed compare: below -64 means -128..-65, that is 0x80..0xBF.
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
        // An LF counts when the byte before it is a CR: the CR mask is shifted up one place, and
        // carry supplies a CR that ended the previous group or block.
        counts.crlf += __builtin_popcount(lfMask & ((crMask << 1) | carry));
        carry = crMask >> 15;
        const unsigned high = unsigned(_mm_movemask_epi8(v));
        if (doubleByte.table) {
            // Without a byte above ASCII there is no lead byte: only the first byte can end a pair.
            const auto* bytes = reinterpret_cast<const unsigned char*>(data + i);
            // With no lead possible in the group, only byte 0 is read (against a held-over lead),
            // and the held lead is then cleared.
            if (high == 0)
                counts.seconds += doubleByte.read(bytes, 1), doubleByte.lead = false;
            else
                counts.seconds += doubleByte.read(bytes, 16);
        }
        // An ASCII-only group adds nothing to the trail or four-byte counts, and with no sequence
        // open it cannot affect validity, so both steps are skipped.
        if (high == 0 && validator.betweenCharacters())
            continue;
        counts.trail += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, trailAbove))));
        counts.fourByte += __builtin_popcount(
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(v, fourAbove), _mm_cmplt_epi8(v, zero)))));
        if (validator.valid())
            validator.feed16(reinterpret_cast<const unsigned char*>(data + i), high);
    }
    // Hands the group-loop CR state to the byte loop for the last fewer than 16 bytes.
    afterCR = carry != 0;
#endif
    checksum.add(data + i, size - i);
    if (validator.valid())
        validator.feed(reinterpret_cast<const unsigned char*>(data + i), size - i);
    scanTailBytes(data + i, size - i, afterCR, counts);
    if (doubleByte.table)
        counts.seconds += doubleByte.read(reinterpret_cast<const unsigned char*>(data + i), size - i);
    return counts;
}
