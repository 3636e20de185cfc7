// The log viewer's summary on large logs: the time text is taken from the raw bytes in one pass.
#include "run/logsummary.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
constexpr size_t kLogSize = 100u * 1024 * 1024;

// Engine-like log lines up to `size` bytes, then `tail`.
std::string makeLog(size_t size, const std::string& head, const std::string& tail)
{
    std::string log = head;
    log.reserve(size + tail.size() + 128);
    for (size_t i = 0; log.size() < size; ++i)
        log += "12:00:01 Documenting C:\\Projects\\Web\\Module" + std::to_string(i)
               + ".vb: 42 members, 7 procedures, 3 queries.\r\n";
    log += tail;
    return log;
}

void summarise(benchmark::State& state, const std::string& log)
{
    for (auto _ : state) {
        const LogSummary summary = summariseLog(log);
        benchmark::DoNotOptimize(summary);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(log.size()));
}

void BM_SummaryCompletedLog(benchmark::State& state)
{
    static const std::string log = makeLog(kLogSize, "Varnel 10.2\r\n",
                                           "Documentation of project WebShop 00:04:17.\r\nDone\r\n");
    summarise(state, log);
}

// The time line near the start: the pattern's leading run has to give back almost the whole log.
void BM_SummaryEarlyTimeLine(benchmark::State& state)
{
    static const std::string log = makeLog(kLogSize, "Varnel 10.2\r\nDocumentation of project WebShop 00:04:17.\r\n", "");
    if (summariseLog(log).timeTaken != QStringLiteral("00:04:17"))
        state.SkipWithError("time text not found");
    summarise(state, log);
}

void BM_SummaryUnfinishedLog(benchmark::State& state)
{
    static const std::string log = makeLog(kLogSize, "Varnel 10.2\r\n", "");
    summarise(state, log);
}

// The phrase at the very start cannot fit the time pattern, which then has to try every position.
void BM_SummaryPhraseWithoutTime(benchmark::State& state)
{
    const std::string log = makeLog(size_t(state.range(0)) * 1024 * 1024,
                                    "Documentation of project WebShop 00:04:17.\r\n", "");
    summarise(state, log);
}
} // namespace

BENCHMARK(BM_SummaryCompletedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryEarlyTimeLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryUnfinishedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryPhraseWithoutTime)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
