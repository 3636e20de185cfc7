// Any bytes as an engine log, read by the log viewer's document in the code page the input's first
// byte picks (logdocumentinput.h), set up as the viewer sets it up (a LogSource and its LogScan, in
// two halves too), compared with the plain reading of the whole log (support/logreference.h):
// the rows and their text, the line count, the copy of a range, the accessible text at an offset,
// and Find's next and previous match from a place, with and without "Match case". Any difference
// aborts with a message that names it.
#include "logdocumentinput.h"
#include "logdocumentreference.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/textunits.h"
#include "logview/core/find/logfind.h"
#include "logview/core/scan/logscan.h"
#include "text/codepagetable.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Words and signs to look for: Cyrillic and Japanese words, the ASCII bytes that a double-byte
// page's second byte may be, letters whose folding differs from a plain lower case, and the byte
// order mark, a character wherever it stands.
const char16_t* const kListedNeedles[] = {
    u"\\",     u"@",      u"\u041A\u043E\u043D\u0435\u0446", u"\u043A\u043E\u043D\u0435\u0446",
    u"\u8868\u793A", u"\u30C6\u30B9\u30C8", u"\uFF41", u"\u00E9",  u"K", u"\u212A", u"\u017F", u"\u00B5",
    u"\u03A3", u"\u03C2", u"\u0401", u"\u0451", u"\u20AC", u"\uFFFD", u"x\r\ny", u"Documentation of project",
    u"\uFEFF", u"x\uFEFFy", u"I", u"i", u"\u0130", u"\u0131", u"\u0130STANBUL", u"\u0131sparta"};

// Each Find, copy and text of a range reads a chunk or more (logsizes.h), and each offset is counted
// from its block's start: a few of each a run keep the runs many, and the runs go to other places.
constexpr int kFindPlaces = 3;
constexpr int kCopies = 3;
constexpr int kOffsets = 6;

struct Random {
    quint64 state;
    quint64 next()
    {
        state += 0x9E3779B97F4A7C15ull;
        quint64 z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    qint64 below(qint64 n) { return n <= 0 ? 0 : qint64(next() % quint64(n)); }
};

const LogDocumentInput* current = nullptr;

[[noreturn]] void differ(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "log document differs from the plain reading: %s (code page %d, %lld bytes) %s\n", what,
                 current ? current->codePage : 0, current ? qint64(current->log.size()) : 0LL, qPrintable(detail));
    std::abort();
}

// A text's UTF-16 units in hex, for a message.
QString unitsOf(const QString& text)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex(' '));
}

QString describe(TextPos p)
{
    return QStringLiteral("{%1,%2}:%3").arg(p.row.at).arg(p.row.sub).arg(p.column);
}

void compareRows(const LogDocument& document, const LogDocumentReference& reference)
{
    qsizetype index = 0;
    int lines = 1;
    for (std::optional<RowKey> row = RowKey{}; row; row = document.nextRow(*row), ++index) {
        if (index >= reference.rows.size())
            differ("more rows than the reference", QString::number(row->at));
        const logrows::Row& expected = reference.rows[index];
        if (row->at != expected.start || row->sub != 0)
            differ("a row starts elsewhere", QStringLiteral("row %1 at %2, expected %3").arg(index).arg(row->at).arg(expected.start));
        const QString text = document.rowText(*row);
        const QString expectedText = reference.text.mid(reference.rowOffsets[index], reference.rowLength(index));
        if (text != expectedText)
            differ("a row's text", QStringLiteral("row at %1: %2, expected %3").arg(row->at).arg(unitsOf(text), unitsOf(expectedText)));
        if (document.endsWithBreak(*row) != expected.hardBreak)
            differ("a row's line break", QStringLiteral("row at %1").arg(row->at));
        lines += expected.hardBreak;
    }
    if (index != reference.rows.size())
        differ("fewer rows than the reference");
    if (lines != reference.text.count(QLatin1Char('\n')) + 1)
        differ("the line count");
    if (document.lastRow() != RowKey{reference.rows.back().start, 0})
        differ("the last row");
    for (std::optional<RowKey> row = document.lastRow(); row; row = document.previousRow(*row)) {
        if (--index < 0 || row->at != reference.rows[index].start)
            differ("the rows read backwards", QString::number(row->at));
    }
    if (index != 0)
        differ("the rows read backwards end early");
}

// Offsets worth a look, a few of: the ends, around each block's edge, and any.
std::vector<qint64> placesToCompare(const LogDocumentReference& reference, Random& random)
{
    const qint64 count = reference.characterCount();
    std::vector<qint64> places = {0, count, count - 1, 1};
    for (qint64 edge = LogSource::kBlockBytes; edge < reference.bytes.size(); edge += LogSource::kBlockBytes)
        for (qint64 d = -2; d <= 2; ++d)
            places.push_back(reference.unitsBefore[edge] + d);
    std::erase_if(places, [&](qint64 k) { return k < 0 || k > count; });
    std::vector<qint64> some;
    for (int i = 0; i < kOffsets; ++i)
        some.push_back(i % 2 ? random.below(count + 1) : places[size_t(random.below(qint64(places.size())))]);
    return some;
}

// The accessible text: offsets to places and back, the text between two offsets, and the line and
// the character at an offset.
void compareOffsets(const LogDocument& document, const LogDocumentReference& reference, Random& random)
{
    if (document.characterCount() != reference.characterCount())
        differ("the character count", QStringLiteral("%1, expected %2").arg(document.characterCount()).arg(reference.characterCount()));
    const std::vector<qint64> places = placesToCompare(reference, random);
    for (const qint64 k : places) {
        const TextPos pos = document.positionOfOffset(k);
        // Inside a surrogate pair too, the place's offset is the offset itself.
        const qint64 back = document.offsetOf(pos);
        if (back != k)
            differ("an offset's place and back", QStringLiteral("%1 -> %2").arg(k).arg(describe(pos)));
        if (!reference.isCharacterOffset(k))
            continue;
        if (pos != reference.positionOfOffset(k))
            differ("an offset's place", QStringLiteral("%1 -> %2, expected %3").arg(k).arg(describe(pos), describe(reference.positionOfOffset(k))));
        if (document.offsetOf(reference.positionOfOffset(k)) != k)
            differ("a place's offset", QString::number(k));
        const qsizetype row = reference.rowOfOffset(k);
        const qint64 lineEnd = reference.rowOffsets[row] + reference.rowLength(row) + (reference.rows[row].hardBreak ? 1 : 0);
        const TextUnit line = textUnitAt(document, k, TextUnitKind::Row);
        if (line.start != reference.rowOffsets[row] || line.end != lineEnd)
            differ("the line at an offset", QStringLiteral("%1: %2-%3").arg(k).arg(line.start).arg(line.end));
        const bool pair = k + 1 < reference.characterCount() && reference.text[k].isHighSurrogate();
        const TextUnit character = textUnitAt(document, k, TextUnitKind::Character);
        if (character.start != k || character.end != std::min(reference.characterCount(), k + (pair ? 2 : 1)))
            differ("the character at an offset", QString::number(k));
    }
    for (int i = 0; i < kCopies; ++i) {
        const qint64 x = places[size_t(random.below(qint64(places.size())))];
        const qint64 y = places[size_t(random.below(qint64(places.size())))];
        const qint64 a = std::min(x, y);
        const qint64 b = std::max(x, y);
        if (!reference.isCharacterOffset(a) || !reference.isCharacterOffset(b))
            continue;
        if (document.text(document.positionOfOffset(a), document.positionOfOffset(b)) != reference.text.mid(a, b - a))
            differ("the text between two offsets", QStringLiteral("%1-%2").arg(a).arg(b));
    }
}

// A place in the text that the reference names: a row and a character in it.
TextPos somePlace(const LogDocumentReference& reference, Random& random)
{
    for (;;) {
        const qsizetype row = qsizetype(random.below(reference.rows.size()));
        const qint64 column = random.below(reference.rowLength(row) + 1);
        if (reference.isCharacterOffset(reference.rowOffsets[row] + column))
            return {{reference.rows[row].start, 0}, column};
    }
}

qint64 offsetOfPlace(const LogDocumentReference& reference, TextPos place)
{
    return reference.rowOffsets[reference.rowOfByte(place.row.at)] + place.column;
}

// The copy of a range (either way round), and of the whole text.
void compareCopies(const LogDocument& document, const LogDocumentReference& reference, Random& random)
{
    if (document.toPlainText() != reference.text)
        differ("the whole text");
    for (int i = 0; i < kCopies; ++i) {
        const TextPos from = somePlace(reference, random);
        const TextPos to = somePlace(reference, random);
        const qint64 a = offsetOfPlace(reference, from);
        const qint64 b = offsetOfPlace(reference, to);
        const QString expected = reference.text.mid(std::min(a, b), std::abs(b - a));
        if (document.text(from, to) != expected)
            differ("the copy of a range", describe(from) + QStringLiteral(" to ") + describe(to));
    }
}
} // namespace

namespace {
QString needleOf(const LogDocumentInput& input, const LogDocumentReference& reference)
{
    if (input.needleSource == NeedleSource::Listed)
        return QStringView(kListedNeedles[input.needleParameter % std::size(kListedNeedles)]).toString(); // keeps a leading U+FEFF
    const qint64 count = reference.characterCount();
    const qint64 from = count == 0 ? 0 : qint64(input.needleParameter) * 7919 % count;
    const QString piece = reference.text.mid(from, input.needleLength);
    return input.needleSource == NeedleSource::Upper ? piece.toUpper()
           : input.needleSource == NeedleSource::Lower ? piece.toLower() : piece;
}

// What Find must answer from `from`: the first match that starts at the place or after it (the
// last that starts before it, going backwards), else the first (the last) of all, wrapped.
FindResult expectedFind(const LogDocumentReference& reference, const QList<QPair<qint64, qint64>>& matches,
                        qint64 caret, bool backwards)
{
    std::optional<QPair<qint64, qint64>> found;
    bool wrapped = false;
    for (const auto& m : matches) {
        if (backwards ? m.first < caret : m.first >= caret) {
            found = m;
            if (!backwards)
                break;
        }
    }
    if (!found && !matches.isEmpty()) {
        found = backwards ? matches.back() : matches.front();
        wrapped = true;
    }
    if (!found)
        return {};
    return {true, wrapped, reference.matchStart(found->first), reference.matchEnd(found->second)};
}

// Places to find from, a few of: the ends, some at random, a match's start and the character after
// it, and where the slices of a backward search (logsizes.h) would put their edge on a match.
std::vector<TextPos> findPlaces(const LogDocument& document, const LogDocumentReference& reference,
                                const QList<QPair<qint64, qint64>>& matches, Random& random)
{
    std::vector<TextPos> places = {TextPos{}, document.end()};
    for (int i = 0; i < 4; ++i)
        places.push_back(somePlace(reference, random));
    for (qsizetype i = 0; i < std::min<qsizetype>(matches.size(), 3); ++i) {
        const qint64 at = matches[random.below(matches.size())].first;
        const qint64 offset = reference.unitsBefore[at];
        for (const qint64 k : {offset, offset + 1, reference.unitsBefore[std::min(reference.bytes.size(), at + logsizes::kSliceBytes)]})
            if (k <= reference.characterCount() && reference.isCharacterOffset(k))
                places.push_back(reference.positionOfOffset(k));
    }
    // Each Find reads a chunk or more: a few places a run keep the runs many.
    std::vector<TextPos> some;
    for (int i = 0; i < kFindPlaces; ++i)
        some.push_back(places[size_t(random.below(qint64(places.size())))]);
    return some;
}

void compareFind(const LogDocument& document, const LogDocumentReference& reference, const QString& needle,
                 CaseFolding folding, Random& random)
{
    const std::atomic<bool> stop{false};
    for (const bool matchCase : {false, true}) {
        const auto matches = referenceMatches(reference.characters, needle, matchCase, folding);
        for (const TextPos& from : findPlaces(document, reference, matches, random)) {
            const qint64 caret = reference.byteOfOffset[offsetOfPlace(reference, from)];
            for (const bool backwards : {false, true}) {
                const FindResult found = findInLog(document.snapshot(), {needle, matchCase, backwards, from, folding}, stop);
                const FindResult expected = expectedFind(reference, matches, caret, backwards);
                if (found.found != expected.found || found.wrapped != expected.wrapped
                    || (found.found && (found.start != expected.start || found.end != expected.end)))
                    differ(backwards ? "Find's previous match" : "Find's next match",
                           QStringLiteral("\"%1\"%2 from %3: %4 %5-%6, expected %7 %8-%9")
                               .arg(needle, matchCase ? QStringLiteral(" (case)") : QString(), describe(from))
                               .arg(found.found).arg(describe(found.start), describe(found.end))
                               .arg(expected.found).arg(describe(expected.start), describe(expected.end)));
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LogDocumentInput input;
    if (!readLogDocumentInput(data, size, input))
        return -1;
    // A run may keep to one code page (run-fuzzers.sh runs one of each kind in turn).
    static const int onlyCodePage = qEnvironmentVariableIntValue("VARNEL_FUZZ_CODE_PAGE");
    if (onlyCodePage != 0)
        input.codePage = onlyCodePage;
    current = &input;
    const LogDocumentReference reference(input.log, input.codePage);
    auto source = std::make_shared<LogSource>(input.log);
    auto scan = std::make_shared<LogScan>(source, LogEncoding::codePage(CodePage::windows(uint32_t(input.codePage))),
                                          input.background, input.halves ? 1 : LogScan::kHalvesFromBytes);
    // A document of its own each run, so that a run frees all it takes and libFuzzer's check for a
    // leak after each run stays on (it turns itself off after runs whose frees do not match).
    LogDocument document;
    document.setSource(source, scan);
    if (!(scan->encoding() == reference.reading))
        differ("the reading", encodingName(scan->encoding()) + QStringLiteral(", expected ") + encodingName(reference.reading));
    Random random{input.seed + (quint64(size) << 8)};
    compareRows(document, reference);
    compareOffsets(document, reference, random);
    compareCopies(document, reference, random);
    compareFind(document, reference, needleOf(input, reference), input.turkic ? CaseFolding::Turkic : CaseFolding::Standard,
                random);
    current = nullptr;
    return 0;
}
