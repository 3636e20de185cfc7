#include "logview/core/find/logpattern.h"

#include "logview/core/logsizes.h"
#include "text/utf8.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <map>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
std::multimap<char32_t, char32_t> unfoldings(CaseFolding folding)
{
    std::multimap<char32_t, char32_t> m;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (foldCase(c, folding) != c)
            m.emplace(foldCase(c, folding), c);
    return m;
}

// Every character that folds to each folded character other than itself, for all of Unicode.
const std::multimap<char32_t, char32_t>& unfoldingsOfAll(CaseFolding folding)
{
    static const std::multimap<char32_t, char32_t> standard = unfoldings(CaseFolding::Standard);
    if (folding == CaseFolding::Standard)
        return standard;
    static const std::multimap<char32_t, char32_t> turkic = unfoldings(CaseFolding::Turkic);
    return turkic;
}
} // namespace

LogPattern::LogPattern(const QString& text, bool matchCase, LogEncoding encoding, CaseFolding folding)
    : matchCase_(matchCase), folding_(folding), encoding_(encoding)
{
    for (const uint c : text.toUcs4()) {
        if (c != '\r' && c != '\n')
            characters_.push_back(char32_t(c));
    }
    if (characters_.empty()) {
        impossible_ = true;
        return;
    }
    if (encoding.isUtf8())
        planUtf8();
    else
        planCodePage();
}

bool LogPattern::sameCharacter(char32_t c, size_t index) const
{
    return matchCase_ ? c == characters_[index] : sameLetterIgnoringCase(c, characters_[index], folding_);
}

// The characters that the pattern's character at `index` stands for, each once, in order.
std::vector<char32_t> LogPattern::charactersOf(size_t index) const
{
    std::vector<char32_t> all = {characters_[index]};
    if (matchCase_)
        return all;
    for (const CaseFolding folding : {CaseFolding::Standard, folding_}) {
        const char32_t folded = foldCase(characters_[index], folding);
        all.push_back(folded);
        const auto [first, last] = unfoldingsOfAll(folding).equal_range(folded);
        for (auto it = first; it != last; ++it)
            all.push_back(it->second);
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Every character of the code page that the pattern's characters stand for, as bytes: one each in a
// single-byte page; in a double-byte page one or two, and a match is read from its start to check it.
void LogPattern::planCodePage()
{
    const CodePageTable& table = encoding_.table();
    Forms forms(characters_.size());
    for (size_t i = 0; i < characters_.size(); ++i)
        for (const char32_t c : charactersOf(i))
            for (const CodePageTable::Entry& entry : c <= 0xFFFF ? table.entriesOf(char16_t(c)) : std::span<const CodePageTable::Entry>())
                forms[i].push_back({{entry.bytes[0], entry.bytes[1]}, entry.size});
    // The replacement character the viewer shows for a byte the page leaves undefined, a lead byte
    // alone or an undefined pair is found where it is shown. A lead byte alone is one of its forms,
    // so its forms differ in length and only their first bytes pick the places to look (planRun):
    // one undefined pair a lead byte stands for all of that lead byte's, and the match is read.
    for (size_t i = 0; i < characters_.size(); ++i) {
        if (characters_[i] != CodePageTable::kReplacement)
            continue;
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            if (table.isLead(byte) || table.single(byte) == CodePageTable::kReplacement)
                forms[i].push_back({{byte}, 1});
            if (const unsigned char trail = table.isLead(byte) ? table.firstUndefinedTrail(byte) : 0; trail != 0)
                forms[i].push_back({{byte, trail}, 2});
        }
    }
    for (const auto& f : forms)
        impossible_ = impossible_ || f.empty();
    if (impossible_)
        return;
    planRun(forms);
}

// In UTF-8 the characters of one folded class may differ in length (k and the Kelvin sign): the
// byte sets cover the longest run of characters whose bytes have one length; the others are
// compared by decoding.
void LogPattern::planUtf8()
{
    const auto utf8Form = [](char32_t c) {
        Form form;
        if (c >= 0xD800 && c <= 0xDFFF) { // a surrogate alone is written as Qt writes it
            const QByteArray bytes = utf8Bytes(c);
            form.size = std::min<qsizetype>(bytes.size(), 4);
            std::copy_n(bytes.constData(), form.size, form.bytes.begin());
            return form;
        }
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        static constexpr unsigned char kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
        for (int k = size - 1; k > 0; --k, c >>= 6)
            form.bytes[size_t(k)] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        form.bytes[0] = static_cast<unsigned char>(kLeadMarks[size] | c);
        form.size = size;
        return form;
    };
    Forms forms(characters_.size());
    for (size_t i = 0; i < characters_.size(); ++i)
        for (const char32_t c : charactersOf(i))
            forms[i].push_back(utf8Form(c));
    planRun(forms);
    for (size_t i = 0; i < runFirst_; ++i)
        longestBefore_ += 4;
}

// The run of characters whose forms have one length, the longest (in UTF-8) or the first (in a
// double-byte page, where a match can only be read forwards from its start), as byte sets.
void LogPattern::planRun(const Forms& forms)
{
    for (const auto& f : forms) {
        qint64 widest = 0;
        for (const Form& form : f)
            widest = std::max<qint64>(widest, form.size);
        longest_ += widest;
    }
    const auto fixed = [&](size_t i) {
        return std::all_of(forms[i].begin(), forms[i].end(), [&](const Form& f) { return f.size == forms[i][0].size; });
    };
    for (size_t i = 0; i < forms.size();) {
        size_t j = i;
        while (j < forms.size() && fixed(j))
            ++j;
        if (j - i > runCount_)
            runFirst_ = i, runCount_ = j - i;
        if (encoding_.isDoubleByte())
            break;
        i = j + 1;
    }
    if (runCount_ == 0)
        runCount_ = 1; // one character of mixed lengths: its first bytes pick the places to look
    for (size_t i = runFirst_; i < runFirst_ + runCount_; ++i) {
        const qsizetype width = fixed(i) ? forms[i][0].size : 1;
        for (qsizetype k = 0; k < width; ++k) {
            ByteSet set{};
            for (const Form& f : forms[i])
                set[f.bytes[size_t(k)]] = true;
            runBytes_.push_back(set);
        }
    }
}

// The match that starts at `at` in a double-byte page: its characters read one by one from there.
std::optional<ByteMatch> LogPattern::verifyDoubleByte(const char* data, qint64 size, qint64 at, const StartTest& starts) const
{
    const CodePageTable& table = encoding_.table();
    qint64 end = at;
    for (size_t i = 0; i < characters_.size(); ++i) {
        if (end >= size)
            return std::nullopt;
        const auto b = static_cast<unsigned char>(data[end]);
        const bool pair = table.isLead(b) && end + 1 < size && table.isTrail(static_cast<unsigned char>(data[end + 1]));
        const char16_t c = pair ? table.pair(b, static_cast<unsigned char>(data[end + 1])) : table.single(b);
        if (!sameCharacter(c, i))
            return std::nullopt;
        end += pair ? 2 : 1;
    }
    if (starts && !starts(at))
        return std::nullopt;
    return ByteMatch{at, end};
}

// The match whose run of fixed-length characters starts at `runAt`, if there is one.
std::optional<ByteMatch> LogPattern::verify(const char* data, qint64 size, qint64 runAt, const StartTest& starts) const
{
    if (runAt + qint64(runBytes_.size()) > size)
        return std::nullopt;
    for (size_t k = 0; k < runBytes_.size(); ++k)
        if (!runBytes_[k][static_cast<unsigned char>(data[runAt + qint64(k)])])
            return std::nullopt;
    if (encoding_.isDoubleByte())
        return verifyDoubleByte(data, size, runAt, starts);
    if (!encoding_.isUtf8())
        return ByteMatch{runAt, runAt + qint64(runBytes_.size())};
    const std::string_view bytes(data, size_t(size));
    qint64 start = runAt;
    for (size_t i = runFirst_; i-- > 0;) {
        qint64 lead = start - 1;
        while (lead > 0 && lead > start - 4 && isUtf8Continuation(data[lead]))
            --lead;
        if (lead < 0)
            return std::nullopt;
        const std::optional<Utf8Character> c = utf8CharacterAt(bytes, size_t(lead));
        if (!c || lead + c->size != start || !sameCharacter(c->code, i))
            return std::nullopt;
        start = lead;
    }
    qint64 end = runAt;
    for (size_t i = runFirst_; i < characters_.size(); ++i) {
        const std::optional<Utf8Character> c = end < size ? utf8CharacterAt(bytes, size_t(end)) : std::nullopt;
        if (!c || !sameCharacter(c->code, i))
            return std::nullopt;
        end += c->size;
    }
    return ByteMatch{start, end};
}

// Finding a pattern's places in the log's bytes: the first and last byte of its run pick the places
// worth a look, sixteen at a time where the machine has the instructions for it.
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
