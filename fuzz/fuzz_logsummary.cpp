// Any bytes as an engine log: the summary and the status line under the log viewer, compared with
// the engine's own whole-log pattern, which the summary must agree with on every log.
#include "text/ansitext.h"
#include "patternreference.h"
#include "results/logsummary.h"
#include "results/logsummary_timetext.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
// The engine's pattern: everything up to and after the last "Documentation of project <name>
// <time>." collapses to <time>. It backtracks, taking time that grows with the square of the log's
// size, so it is the reference here and nowhere else.
constexpr std::string_view kTimeTakenPattern =
    "[\\s|\\w|\\W|\\S]+Documentation of project [^\\s]+ ([^\\.]+)\\.[\\s|\\w|\\W|\\S]+";

// Its leading run takes any byte, so a fit from any position is a fit from the first one.
std::optional<QByteArray> referenceTimeText(std::string_view log)
{
    return replaceMatchedBytes(log, "$1", kTimeTakenPattern, {.ignoreCase = true, .global = true, .anchored = true});
}

LogSummary referenceSummary(std::string_view log, const std::optional<QByteArray>& time)
{
    LogSummary summary;
    summary.completed = log.find(kCompletionPhrase) != std::string_view::npos;
    if (summary.completed && time)
        summary.timeTaken = decodeAnsiText(*time);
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
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    const LogSummary summary = summariseLog(log);
    const QString status = logStatusLine(summary);
    if (status.isEmpty())
        differ("empty status line");
    if (size > kLargestCompared)
        return 0;

    const std::optional<QByteArray> expected = referenceTimeText(log);
    const std::optional<std::string_view> time = findTimeText(log);
    if (time.has_value() != expected.has_value())
        differ(expected ? "no time text, the pattern has one" : "a time text, the pattern has none");
    if (time && std::string_view(expected->constData(), size_t(expected->size())) != *time)
        differ("another time text");
    if (logStatusLine(referenceSummary(log, expected)) != status)
        differ("another status line");
    return 0;
}
