// The log viewer's summary on 100 MB logs of every shape, each beside a plain search of the same
// bytes for the phrase (every occurrence, to the end of the log): the floor for a summary that has
// to look at the whole log. Target: at most 2 x that floor.
#include "logview/core/summary/logsummary.h"
#include "support/viewlogreading.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {
constexpr size_t kLogSize = 100u * 1024 * 1024;
const std::string kTimeLine = "Documentation of project WebShop 00:04:17.\r\n";
// A Windows engine's log in an English locale.
const CodePage kEngineCodePage = CodePage::windows(1252);

// Engine-like log lines up to `size` bytes after `head`, then `tail`.
std::string makeLog(const std::string& head, const std::string& tail, size_t size = kLogSize)
{
    std::string log = head;
    log.reserve(size + tail.size() + 128);
    for (size_t i = 0; log.size() < size; ++i)
        log += "12:00:01 Documenting C:\\Projects\\Web\\Module" + std::to_string(i)
               + ".vb: 42 members, 7 procedures, 3 queries.\r\n";
    log += tail;
    return log;
}

// The time line once, then the phrase again and again with no full stop after it: every later
// occurrence has to be turned down.
std::string makeHostileLog()
{
    std::string log = "Varnel 10.2\r\n" + kTimeLine;
    log.reserve(kLogSize + 64);
    while (log.size() < kLogSize)
        log += "Documentation of project WebShop 00:04:17\r\n";
    return log;
}

size_t plainSearch(std::string_view log)
{
    size_t found = 0;
    for (size_t at = log.find(kCompletionPhrase); at != std::string_view::npos;
         at = log.find(kCompletionPhrase, at + 1))
        ++found;
    return found;
}

double plainSearchMs(std::string_view log)
{
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainSearch(log));
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Reports the summary's best time beside the plain search's best time and their ratio.
void summarise(benchmark::State& state, const std::string& log, const char* expectedTime)
{
    // The reading as View Log's scan gives it, which the window has before it summarises.
    const LogEncoding reading = viewLogReadingOf(QByteArrayView(log.data(), qsizetype(log.size())), kEngineCodePage);
    const LogSummary check = summariseLog(log, reading);
    if (check.timeTaken.value_or(QStringLiteral("none")) != QLatin1String(expectedTime))
        state.SkipWithError("unexpected time text");
    double best = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const LogSummary summary = summariseLog(log, reading);
        benchmark::DoNotOptimize(summary);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double floor = plainSearchMs(log);
    state.counters["best_ms"] = best;
    state.counters["plain_ms"] = floor;
    state.counters["ratio"] = best / floor;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(log.size()));
}

void BM_SummaryTimeLineAtEnd(benchmark::State& state)
{
    static const std::string log = makeLog("Varnel 10.2\r\n", kTimeLine + "Done\r\n");
    summarise(state, log, "00:04:17");
}

void BM_SummaryTimeLineAtStart(benchmark::State& state)
{
    static const std::string log = makeLog("Varnel 10.2\r\n" + kTimeLine, "");
    summarise(state, log, "00:04:17");
}

// The phrase at the very start has nothing before it, so no line fits.
void BM_SummaryPhraseWithoutFittingLine(benchmark::State& state)
{
    static const std::string log = makeLog(kTimeLine, "");
    summarise(state, log, "none");
}

void BM_SummaryHostile(benchmark::State& state)
{
    static const std::string log = makeHostileLog();
    summarise(state, log, "00:04:17");
}

// No phrase at all: the summary is the plain search alone.
void BM_SummaryUnfinished(benchmark::State& state)
{
    static const std::string log = makeLog("Varnel 10.2\r\n", "");
    summarise(state, log, "none");
}
} // namespace

BENCHMARK(BM_SummaryTimeLineAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryTimeLineAtStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryPhraseWithoutFittingLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryHostile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryUnfinished)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
