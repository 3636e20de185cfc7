// View Log open while the engine writes: what following the log costs. Idle: the processor time
// of the whole program, and of its window thread, while the dialog is open on a 100 MB log that
// does not change, against 1 % of a core. Growth: a log written from nothing to 1 GiB at 20 MB a
// second (a writer thread appends a megabyte every 50 ms, as an engine's buffered writes come), the
// view kept at its end: how long each write takes to show (painted), the peak growth of private
// memory (RssAnon) against a tenth of the log, the longest move made meanwhile against a frame
// (16 ms), the window thread's processor time, and how long the completion line at the end takes
// to reach the status line.
#include "logview/core/bytes/logsource.h"
#include "logview/core/follow/logfollower.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
QTemporaryDir* logFolder = nullptr;
using Clock = std::chrono::steady_clock;

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long rssAnonKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stol(line.substr(8));
    return 0;
}

// A megabyte of engine-like lines.
QByteArray megabyteOfLines()
{
    QByteArray chunk;
    for (int i = 0; chunk.size() < (1 << 20) - 200; ++i)
        chunk += "12:00:01 Documenting C:\\Projects\\Web\\Module" + QByteArray::number(i) + ".vb: 42 members.\r\n";
    return chunk + QByteArray((1 << 20) - chunk.size() - 2, '-') + "\r\n";
}

// The window's event loop for `ms`, asleep between events.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Until `done`, asleep between events, looking every 10 ms.
void waitUntil(const std::function<bool()>& done)
{
    QTimer look;
    look.start(10);
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

LogTextView* textOf(LogViewerDialog& dialog)
{
    return dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LogFollowIdle(benchmark::State& state)
{
    const QString path = logFolder->filePath(QStringLiteral("Idle.log"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray chunk = megabyteOfLines();
        for (int i = 0; i < 100; ++i)
            file.write(chunk);
        file.write("Documentation of project Web 00:04:17.\r\nDone\r\n");
    }
    for (auto _ : state) {
        LogViewerDialog dialog(path, CodePage());
        dialog.show();
        waitUntil([&] {
            return dialog.isReady() && textOf(dialog)->document().scan()->finished() && !dialog.status().isEmpty();
        });
        runFor(2000); // the follower's first look and summary are done
        const double process = processSeconds();
        const double window = threadSeconds();
        QElapsedTimer wall;
        wall.start();
        runFor(int(state.range(0)) * 1000);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["process_core_pct"] = (processSeconds() - process) / seconds * 100;
        state.counters["window_core_pct"] = (threadSeconds() - window) / seconds * 100;
    }
}

// The writer: appends a megabyte every 50 ms to `total` bytes, and the completion line last.
struct Writer {
    struct Write {
        qint64 end;
        Clock::time_point at;
    };
    std::mutex mutex;
    std::vector<Write> writes;
    std::atomic<bool> done{false};
    Clock::time_point completedAt;

    void run(const QString& path, qint64 total, double megabytesPerSecond)
    {
        const QByteArray chunk = megabyteOfLines();
        const QByteArray completion = "Documentation of project Web 00:53:41.\r\nDone\r\n";
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        const auto interval = std::chrono::duration<double>(double(chunk.size()) / (megabytesPerSecond * 1e6));
        const Clock::time_point start = Clock::now();
        qint64 written = 0;
        for (int i = 0; written < total; ++i) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(interval * i));
            const QByteArray& bytes = written + chunk.size() >= total ? chunk + completion : chunk;
            written += ::write(fd, bytes.constData(), size_t(bytes.size()));
            std::lock_guard lock(mutex);
            writes.push_back({written, Clock::now()});
            if (written >= total)
                completedAt = writes.back().at;
        }
        ::close(fd);
        done = true;
    }
};

// Moves made while the log grows: Ctrl+End, Page Up, Page Down, Ctrl+Home in turn, each painted.
struct MoveProbe {
    std::vector<double> wall, cpu;
    int turn = 0;
    void move(LogTextView* view)
    {
        static const std::pair<int, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::NoModifier},
            {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_End, Qt::ControlModifier},
            {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}};
        const auto& key = keys[turn++ % std::size(keys)];
        QElapsedTimer timer;
        const double start = threadSeconds();
        timer.start();
        QTest::keyClick(view, Qt::Key(key.first), key.second);
        view->viewport()->repaint();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back((threadSeconds() - start) * 1000);
    }
};

// Once the dialog has taken in the grown log, painted: which writes it now shows, and how long after
// each was written.
struct ShownWrites {
    std::vector<double> delays;
    size_t count = 0;
    void take(LogTextView* view, Writer& writer)
    {
        view->viewport()->repaint();
        const qint64 shown = view->document().source()->size();
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(writer.mutex);
        for (; count < writer.writes.size() && writer.writes[count].end <= shown + 2; ++count)
            delays.push_back(std::chrono::duration<double, std::milli>(now - writer.writes[count].at).count());
    }
};

void reportTimes(benchmark::State& state, std::vector<double> delays, const MoveProbe& moves)
{
    std::sort(delays.begin(), delays.end());
    state.counters["show_median_ms"] = median(delays);
    state.counters["show_max_ms"] = delays.empty() ? 0 : delays.back();
    state.counters["move_max_ms"] = *std::max_element(moves.wall.begin(), moves.wall.end());
    state.counters["move_cpu_max_ms"] = *std::max_element(moves.cpu.begin(), moves.cpu.end());
}

void BM_LogFollowGrowth(benchmark::State& state)
{
    const qint64 total = state.range(0) << 20;
    const double rate = double(state.range(1));
    for (auto _ : state) {
        const QString path = logFolder->filePath(QStringLiteral("Growing.log"));
        QFile::remove(path);
        QFile(path).open(QIODevice::WriteOnly); // empty: the run has just started
        const long memoryBefore = rssAnonKiB();
        long memoryPeak = memoryBefore;
        LogViewerDialog dialog(path, CodePage());
        dialog.show();
        waitUntil([&] { return dialog.isReady(); });
        Writer writer;
        ShownWrites shown;
        LogTextView* view = textOf(dialog);
        auto* follower = dialog.findChild<LogFollower*>();
        const auto takeShown = [&] { shown.take(view, writer); };
        // The empty log's first bytes are read afresh (startedAnew), the rest as growth.
        QObject::connect(follower, &LogFollower::grown, &dialog, takeShown);
        QObject::connect(follower, &LogFollower::startedAnew, &dialog, takeShown);
        MoveProbe moves;
        QTimer mover;
        QObject::connect(&mover, &QTimer::timeout, &dialog, [&] {
            moves.move(view);
            memoryPeak = std::max(memoryPeak, rssAnonKiB());
        });
        const double windowStart = threadSeconds();
        std::thread writing([&] { writer.run(path, total, rate); });
        mover.start(250);
        Clock::time_point statusAt{};
        waitUntil([&] {
            if (statusAt == Clock::time_point{} && dialog.status().contains(QStringLiteral("00:53:41")))
                statusAt = Clock::now();
            return writer.done && shown.count >= writer.writes.size() && statusAt != Clock::time_point{};
        });
        mover.stop();
        writing.join();
        const double windowSeconds = threadSeconds() - windowStart;
        memoryPeak = std::max(memoryPeak, rssAnonKiB());
        state.SetIterationTime(windowSeconds);
        state.counters["log_MB"] = double(total) / 1e6;
        state.counters["status_ms"] = std::chrono::duration<double, std::milli>(statusAt - writer.completedAt).count();
        state.counters["mem_growth_MB"] = double(memoryPeak - memoryBefore) * 1024 / 1e6;
        state.counters["mem_ratio"] = double(memoryPeak - memoryBefore) * 1024 / double(total);
        state.counters["window_cpu_s"] = windowSeconds;
        reportTimes(state, shown.delays, moves);
        QFile::remove(path);
    }
}
} // namespace

BENCHMARK(BM_LogFollowIdle)->ArgName("seconds")->Arg(20)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogFollowGrowth)->ArgNames({"MiB", "MB_per_s"})->Args({1024, 20})->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
