// The log viewer's one pass over a log (LogScan), on one thread, over a log held in memory: its
// verdict on the encoding, its sparse index and its checksums, in MB a second, for logs of each
// kind. What View Log waits for before Find and the scroll bar's end are exact.
#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/logscan.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// kind: 0 ASCII, 1 UTF-8 with an accented letter on every line, 2 Windows-1252 (not UTF-8 from its
// first line), 3 Windows-932.
QByteArray logOf(int kind, qint64 megabytes)
{
    static const QByteArray lines[] = {
        "12:00:01 Documenting C:\\Projects\\Web\\Module.vb: 42 members, 7 procedures.\r\n",
        "12:00:01 Documenting C:\\Projects\\Caf\xC3\xA9\\Module.vb: 42 members, 7 procedures.\r\n",
        "12:00:01 Documenting C:\\Projects\\Caf\xE9\\Module.vb: 42 members, 7 procedures.\r\n",
        "12:00:01 \x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67 C:\\Projects\\Web\\Module.vb: 42 \x83\x81\x83\x93\x83\x6F.\r\n",
    };
    const QByteArray& line = lines[kind];
    return line.repeated(int(megabytes * 1024 * 1024 / line.size()));
}

void BM_LogScan(benchmark::State& state)
{
    const int kind = int(state.range(1));
    const auto source = std::make_shared<LogSource>(logOf(kind, state.range(0)));
    const LogEncoding codePage = LogEncoding::codePage(CodePage::windows(kind == 3 ? 932 : 1252));
    for (auto _ : state) {
        const LogScan scan(source, codePage, false, source->size() + 1); // one thread: no halves
        benchmark::DoNotOptimize(scan.index().unitsBefore.back());
    }
    state.SetBytesProcessed(state.iterations() * source->size());
}
} // namespace

BENCHMARK(BM_LogScan)->ArgNames({"MB", "kind"})->Args({256, 0})->Args({256, 1})->Args({256, 2})->Args({256, 3})
    ->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
