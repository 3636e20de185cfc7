// Time until the log viewer stands ready on a large log: read, summarised and painted. Peak memory
// of one opening: /usr/bin/time -v ./bench_logviewer --benchmark_filter=/100
#include "results/logviewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
QTemporaryDir* logFolder = nullptr;

// An engine-like log of `megabytes` written a slice at a time, so the benchmark holds no copy.
QString writeLog(int megabytes)
{
    const QString path = logFolder->filePath(QStringLiteral("Web%1.log").arg(megabytes));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray slice;
    for (qint64 i = 0; file.size() + slice.size() < qint64(megabytes) * 1024 * 1024; ++i) {
        slice += "12:00:01 Documenting C:\\Projects\\Web\\Module" + QByteArray::number(i)
                 + ".vb: 42 members, 7 procedures, 3 queries.\r\n";
        if (slice.size() > (1 << 20)) {
            file.write(slice);
            slice.clear();
        }
    }
    file.write(slice + "Documentation of project Web 00:04:17.\r\nDone\r\n");
    return path;
}

void BM_LogViewerReady(benchmark::State& state)
{
    const QString path = writeLog(int(state.range(0)));
    for (auto _ : state) {
        LogViewerDialog dialog(path);
        dialog.show();
        dialog.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.status());
    }
}
} // namespace

BENCHMARK(BM_LogViewerReady)->Arg(20)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    logFolder = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
