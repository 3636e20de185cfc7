// Any bytes as an engine log, in the code page its first byte picks: the summary and the status line
// under the log viewer, in the reading the log's scan decides, compared with the engine's own whole-log pattern run on the characters View
// Log shows (UTF-8 when the whole log is valid UTF-8, else the engine's code page, Windows-1252 for
// an engine that writes UTF-8), which the summary must agree with on every log, and with the summary
// read from the log's end a window at a time. The pattern's \s is spelled out here as ECMAScript
// counts it (the no-break space among them), from a list of this file's own; a code page is read
// with wine's own table, and UTF-8 by Qt, not by the program's readers.
#include "logview/core/bytes/logsource.h"
#include "logview/core/summary/logsummary.h"
#include "logview/core/summary/summaryfromend.h"
#include "logview/core/summary/timetext.h"
#include "patternreference.h"
#include "support/viewlogreading.h"
#include "support/winecodepages.h"
#include "text/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
// ECMAScript's WhiteSpace and LineTerminator: what its \s matches.
constexpr char32_t kEcmaScriptSpaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0xA0,   0x1680,
                                          0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                          0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};

// The engines' code pages, one of each kind: single-byte pages read byte for byte, UTF-8 character
// for character, the double-byte pages as wine reads them (their characters put into UTF-8 for the
// pattern).
const CodePage kCodePages[] = {CodePage::windows(1252), CodePage::windows(1251), CodePage::windows(CodePage::kUtf8),
                               CodePage::windows(932),  CodePage::windows(936),  CodePage::windows(949),
                               CodePage::windows(950)};

bool isDoubleByte(uint32_t codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool isEcmaScriptSpace(char32_t c)
{
    for (const char32_t space : kEcmaScriptSpaces) {
        if (c == space)
            return true;
    }
    return false;
}

// How View Log reads the log, decided here by Qt's reading of UTF-8: 65001 for UTF-8, else the
// number of the code page.
uint32_t readingOf(std::string_view log, const CodePage& codePage)
{
    const bool utf8 = QString::fromUtf8(log.data(), qsizetype(log.size())).toUtf8() == QByteArrayView(log);
    return utf8 ? CodePage::kUtf8 : codePage.isUtf8() ? 1252 : codePage.windowsNumber();
}

// A character as wine reads it, U+FFFD where it reads none or a user-defined one.
char16_t shownByWine(std::optional<char16_t> c)
{
    return !c || (*c >= 0xE000 && *c <= 0xF8FF) ? u'\uFFFD' : *c;
}

// The characters of \s in the reading, for a character class: "\x{9}\x{a}...".
std::string spaceClass(uint32_t reading)
{
    std::string spaces;
    const auto add = [&spaces](unsigned value) {
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\x{%x}", value);
        spaces += escape;
    };
    if (reading == CodePage::kUtf8 || isDoubleByte(reading)) {
        for (const char32_t space : kEcmaScriptSpaces)
            add(unsigned(space));
        return spaces;
    }
    const WineCodePage& wine = WineCodePage::of(int(reading));
    for (int b = 0; b < 256; ++b)
        if (isEcmaScriptSpace(shownByWine(wine.single(static_cast<unsigned char>(b)))))
            add(unsigned(b));
    return spaces;
}

// The engine's pattern: everything up to and after the last "Documentation of project <name>
// <time>." collapses to <time>. It backtracks, taking time that grows with the square of the log's
// size, so it is the reference here and nowhere else.
std::string timeTakenPattern(uint32_t reading)
{
    return "[\\s|\\w|\\W|\\S]+Documentation of project [^" + spaceClass(reading)
           + "]+ ([^\\.]+)\\.[\\s|\\w|\\W|\\S]+";
}

// A log in a code page as wine reads it, by the rule (a lead byte and a trail byte are one
// character, anything else a byte alone), in UTF-8; and the log's byte where each UTF-8 byte's
// character starts, and the end.
struct Utf8Reading {
    std::string text;
    std::vector<size_t> byteOf;
};
Utf8Reading readByWine(std::string_view log, uint32_t reading)
{
    const WineCodePage& wine = WineCodePage::of(int(reading));
    Utf8Reading read;
    for (size_t at = 0; at < log.size();) {
        const auto b = static_cast<unsigned char>(log[at]);
        const auto next = at + 1 < log.size() ? static_cast<unsigned char>(log[at + 1]) : 0;
        const bool pair = wine.isLead(b) && at + 1 < log.size() && wine.isTrail(next);
        const char16_t c = pair ? shownByWine(wine.pair(b, next)) : wine.isLead(b) ? u'\uFFFD' : shownByWine(wine.single(b));
        const QByteArray utf8 = QString(QChar(c)).toUtf8();
        read.text.append(utf8.constData(), size_t(utf8.size()));
        read.byteOf.insert(read.byteOf.end(), size_t(utf8.size()), at);
        at += pair ? 2 : 1;
    }
    read.byteOf.push_back(log.size());
    return read;
}

// Its leading run takes any character, so a fit from any position is a fit from the first one.
std::optional<QByteArray> referenceTimeText(std::string_view log, uint32_t reading)
{
    static const std::string patterns[] = {timeTakenPattern(1252), timeTakenPattern(1251),
                                           timeTakenPattern(CodePage::kUtf8)};
    const std::string& pattern = reading == 1252 ? patterns[0] : reading == 1251 ? patterns[1] : patterns[2];
    const MatchOptions options{.ignoreCase = true, .global = true, .anchored = true,
                               .utf8 = reading == CodePage::kUtf8 || isDoubleByte(reading)};
    if (!isDoubleByte(reading))
        return replaceMatchedBytes(log, "$1", pattern, options);
    const Utf8Reading read = readByWine(log, reading);
    const auto span = firstGroupSpan(read.text, pattern, options, 1);
    if (!span)
        return std::nullopt;
    const size_t from = read.byteOf[span->first];
    return QByteArray(log.data() + from, qsizetype(read.byteOf[span->second] - from));
}

// The time text's characters: UTF-8 by Qt, a code page by wine's table.
QString referenceDecode(const QByteArray& bytes, uint32_t reading)
{
    if (reading == CodePage::kUtf8)
        return QString::fromUtf8(bytes);
    const std::string text = readByWine(std::string_view(bytes.constData(), size_t(bytes.size())), reading).text;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

LogSummary referenceSummary(std::string_view log, const std::optional<QByteArray>& time, uint32_t reading)
{
    LogSummary summary;
    summary.completed = log.find(kCompletionPhrase) != std::string_view::npos;
    if (summary.completed && time)
        summary.timeTaken = referenceDecode(*time, reading);
    return summary;
}

[[noreturn]] void differ(const char* what)
{
    std::fprintf(stderr, "summary differs from the pattern: %s\n", what);
    std::abort();
}

// Small logs only: the pattern's time on long hostile ones would hide everything else.
constexpr size_t kLargestCompared = 4096;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return -1;
    const CodePage& codePage = kCodePages[data[0] % std::size(kCodePages)];
    const std::string_view log(reinterpret_cast<const char*>(data + 1), size - 1);
    // Read as View Log reads it: the reading its scan decides.
    const LogEncoding viewed = viewLogReadingOf(QByteArrayView(log.data(), qsizetype(log.size())), codePage);
    const LogSummary summary = summariseLog(log, viewed);
    const QString status = logStatusLine(summary);
    if (status.isEmpty())
        differ("empty status line");
    // Read from its end a window at a time, as the viewer reads a long log: the same summary.
    const LogSource source(QByteArray(log.data(), qsizetype(log.size())));
    if (logStatusLine(summariseLogSource(source, viewed, nullptr, {.firstTailBytes = 0, .windowBytes = 1})) != status)
        differ("read backwards a window at a time");
    if (log.size() > kLargestCompared)
        return 0;

    const uint32_t reading = readingOf(log, codePage);
    const std::optional<QByteArray> expected = referenceTimeText(log, reading);
    const std::optional<std::string_view> time = findTimeText(log, LogSpaces(viewed));
    if (time.has_value() != expected.has_value())
        differ(expected ? "no time text, the pattern has one" : "a time text, the pattern has none");
    if (time && std::string_view(expected->constData(), size_t(expected->size())) != *time)
        differ("another time text");
    if (logStatusLine(referenceSummary(log, expected, reading)) != status)
        differ("another status line");
    return 0;
}
