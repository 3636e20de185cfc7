/*
 * Reads a log's bytes the plain way, from the first byte on. referenceCharacters turns the bytes
 * into characters with their byte spans, by strict UTF-8 decoding or by wine's code page table.
 * Starts, UTF-16 unit counts, the text and Find matches are all derived from that list. Overloads
 * taking bytes read the characters first, while those taking a character list let a caller read
 * once and reuse it. Rows scan the bytes for line breaks and use the starts only in a double-byte
 * page.
 */
#include "support/logreference.h"

#include "support/winecodepages.h"
#include "text/codepagetable.h"
#include "text/utf8.h"

#include <unicode/uchar.h>

#include <utility>

namespace {
// The character of valid UTF-8 at `at` and its length; length 0 where the bytes are not valid there.
// Decoded first and judged by its value, not by the ranges of each byte.
std::pair<char32_t, int> utf8At(const QByteArray& bytes, qint64 at)
{
    // Bytes past the end read as 0, which is no continuation byte, so a sequence cut short at the
    // end fails.
    const auto byte = [&](qint64 i) { return i < bytes.size() ? unsigned(static_cast<unsigned char>(bytes[i])) : 0u; };
    const unsigned first = byte(at);
    if (first < 0x80)
        return {first, 1};
    // A lead byte of 0xF8 or more, or a lone continuation byte 0x80 to 0xBF, starts no sequence.
    const int length = first >= 0xC0 && first < 0xE0 ? 2 : first >= 0xE0 && first < 0xF0 ? 3 : first >= 0xF0 && first < 0xF8 ? 4 : 0;
    if (length == 0)
        return {0, 0};
    // The lead byte keeps its 7 - length low bits, 0x1F for two bytes. For C3 A9 the code is 0x03
    // << 6 | 0x29 = 0xE9.
    char32_t code = first & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned b = byte(at + k);
        if ((b & 0xC0) != 0x80)
            return {0, 0};
        code = code << 6 | (b & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms such as C0 80, which decodes to 0, below the two-byte minimum 0x80.
    // Surrogate halves and codes beyond U+10FFFF are rejected too.
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}
} // namespace

LogEncoding encodingOfCodePage(int codePage)
{
    return codePage == int(CodePage::kUtf8) ? LogEncoding::utf8() : LogEncoding::codePage(CodePage::windows(uint32_t(codePage)));
}

QString encodingName(const LogEncoding& encoding)
{
    return encoding.isUtf8() ? QStringLiteral("UTF-8") : encoding.table().codePage().displayName();
}

bool referenceIsUtf8(const QByteArray& bytes)
{
    // Walks sequence by sequence and stops at the first invalid one; empty bytes count as valid.
    for (qint64 at = 0; at < bytes.size();) {
        const int length = utf8At(bytes, at).second;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

LogEncoding referenceReading(const QByteArray& bytes, int codePage)
{
    return referenceIsUtf8(bytes) ? LogEncoding::utf8() : LogEncoding::codePage(CodePage::windows(uint32_t(codePage)));
}

QList<ReferenceCharacter> referenceCharacters(const QByteArray& bytes, const LogEncoding& encoding)
{
    QList<ReferenceCharacter> out;
    out.reserve(bytes.size());
    if (encoding.isUtf8()) {
        for (qint64 at = 0; at < bytes.size();) {
            const auto [code, length] = utf8At(bytes, at);
            // An invalid byte becomes a one-byte character U+FFFD, and decoding goes on at the
            // next byte.
            out.append({at, at + std::max(length, 1), length > 0 ? code : CodePageTable::kReplacement});
            at += std::max(length, 1);
        }
        return out;
    }
    // The rule, on wine's table: a lead byte and a trail byte are one character; anything else is a
    // byte alone. What wine does not read, or reads as a user-defined character, is U+FFFD.
    const WineCodePage& wine = WineCodePage::of(int(encoding.table().codePage().windowsNumber()));
    // No mapping, or a mapping into the private use range U+E000 to U+F8FF, shows as U+FFFD.
    const auto shown = [](std::optional<char16_t> c) {
        return !c || (*c >= 0xE000 && *c <= 0xF8FF) ? char16_t(CodePageTable::kReplacement) : *c;
    };
    for (qint64 at = 0; at < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        const auto next = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        const bool pair = wine.isLead(b) && at + 1 < bytes.size() && wine.isTrail(next);
        // A lead byte without a trail byte after it, one at the very end included, stands alone as
        // U+FFFD.
        const char16_t code = pair ? shown(wine.pair(b, next)) : wine.isLead(b) ? CodePageTable::kReplacement : shown(wine.single(b));
        out.append({at, at + (pair ? 2 : 1), code});
        at += pair ? 2 : 1;
    }
    return out;
}

QList<bool> referenceCharacterStarts(const QByteArray& bytes, const LogEncoding& encoding)
{
    return referenceCharacterStarts(referenceCharacters(bytes, encoding), bytes.size());
}

QList<bool> referenceCharacterStarts(const QList<ReferenceCharacter>& characters, qint64 size)
{
    QList<bool> starts(size + 1, false);
    for (const ReferenceCharacter& c : characters)
        starts[c.start] = true;
    starts[size] = true;
    return starts;
}

QList<QPair<qint64, qint64>> referenceMatches(const QByteArray& bytes, const QString& needle, bool matchCase,
                                              const LogEncoding& encoding, CaseFolding folding)
{
    return referenceMatches(referenceCharacters(bytes, encoding), needle, matchCase, folding);
}

QList<QPair<qint64, qint64>> referenceMatches(const QList<ReferenceCharacter>& characters, const QString& needle,
                                              bool matchCase, CaseFolding folding)
{
    // ICU's case folding, and for Turkic its form without the special i's (I to ı, İ to i).
    const auto same = [&](char32_t a, char32_t b) {
        if (matchCase)
            return a == b;
        if (u_foldCase(UChar32(a), U_FOLD_CASE_DEFAULT) == u_foldCase(UChar32(b), U_FOLD_CASE_DEFAULT))
            return true;
        return folding == CaseFolding::Turkic
               && u_foldCase(UChar32(a), U_FOLD_CASE_EXCLUDE_SPECIAL_I) == u_foldCase(UChar32(b), U_FOLD_CASE_EXCLUDE_SPECIAL_I);
    };
    QList<char32_t> wanted;
    // With CR and LF dropped, a needle of only line breaks is empty, and the loop below then finds
    // nothing.
    for (const uint c : needle.toUcs4())
        if (c != '\r' && c != '\n')
            wanted.append(char32_t(c));
    QList<QPair<qint64, qint64>> found;
    // The window moves one character at a time, so matches may overlap: "aa" in "aaa" is found at
    // two character starts.
    for (qsizetype i = 0; !wanted.isEmpty() && i + wanted.size() <= characters.size(); ++i) {
        bool matches = true;
        for (qsizetype k = 0; k < wanted.size() && matches; ++k)
            matches = same(characters[i + k].code, wanted[k]);
        if (matches)
            found.append({characters[i].start, characters[i + wanted.size() - 1].end});
    }
    return found;
}

QString referenceText(const QByteArray& bytes, const LogEncoding& encoding)
{
    return referenceText(referenceCharacters(bytes, encoding));
}

QString referenceText(const QList<ReferenceCharacter>& characters)
{
    QString text;
    text.reserve(2 * characters.size());
    // Unit by unit: QString::fromUcs4 would take a byte order mark for one and drop it.
    for (const ReferenceCharacter& c : characters) {
        if (QChar::requiresSurrogates(c.code))
            text += QChar(QChar::highSurrogate(c.code)), text += QChar(QChar::lowSurrogate(c.code));
        else
            text += QChar(char16_t(c.code));
    }
    // CR LF must be joined before lone CRs become LF, or each CR LF would give two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QList<qint64> referenceUnitsBefore(const QByteArray& bytes, const LogEncoding& encoding)
{
    return referenceUnitsBefore(referenceCharacters(bytes, encoding), bytes.size());
}

QList<qint64> referenceUnitsBefore(const QList<ReferenceCharacter>& characters, qint64 size)
{
    QList<qint64> before(size + 1, 0);
    qint64 units = 0;
    char32_t previous = 0;
    for (const ReferenceCharacter& c : characters) {
        for (qint64 b = c.start; b < c.end; ++b)
            before[b] = units;
        // Counts as referenceText does: the LF of a CR LF adds nothing, and a code above U+FFFF
        // takes two units. For "a\r\nb" the counts are 0, 1, 2, 2, and 3 at the end.
        units += (c.code == '\n' && previous == '\r') ? 0 : c.code > 0xFFFF ? 2 : 1;
        previous = c.code;
    }
    before[size] = units;
    return before;
}

QList<logrows::Row> referenceRows(const QByteArray& b, const LogEncoding& encoding)
{
    return referenceRows(b, encoding, referenceCharacterStarts(b, encoding));
}

QList<logrows::Row> referenceRows(const QByteArray& b, const LogEncoding& encoding, const QList<bool>& starts)
{
    const qint64 size = b.size();
    // In a double-byte reading, a cut that falls inside a character moves one byte on. In any
    // other reading it moves past up to three UTF-8 continuation bytes.
    const auto cutNear = [&](qint64 m) {
        if (encoding.isDoubleByte())
            return m < size && !starts[m] ? m + 1 : m;
        qint64 p = m;
        while (p < m + 3 && p < size && isUtf8Continuation(b[p]))
            ++p;
        return p;
    };
    QList<logrows::Row> rows;
    qint64 start = 0;
    for (;;) {
        qint64 end = start;
        while (end < size && !isLineBreakByte(b[end]))
            ++end;
        const bool hard = end < size;
        // The next line starts two bytes after a CR LF and one after a lone CR or LF. With no
        // break left it is size + 1, and this row is the last.
        const qint64 next = !hard ? size + 1 : (b[end] == '\r' && end + 1 < size && b[end + 1] == '\n') ? end + 2 : end + 1;
        qint64 rowStart = start;
        for (qint64 m = (start / logrows::kSegmentBytes + 1) * logrows::kSegmentBytes; m < end + 4; m += logrows::kSegmentBytes) {
            const qint64 cut = cutNear(m);
            // A cut is kept only in a line longer than one segment, and at least the margin from
            // both the line's start and its end; the rows before it end and continue at the cut
            // and are not hard.
            if (end - start > logrows::kSegmentBytes && cut - start >= logrows::kCutMargin && end - cut >= logrows::kCutMargin) {
                rows.append({rowStart, cut, cut, false});
                rowStart = cut;
            }
        }
        // A text ending in a line break ends with an empty row at size, and empty bytes give the
        // single row {0, 0, 1, false}.
        rows.append({rowStart, end, next, hard});
        if (!hard)
            return rows;
        start = next;
    }
}
