// The log viewer on large logs, each figure beside its floor measured in the same run on the same
// file with the page cache warm: ready (View Log pressed to the first screen painted and the summary
// shown) against `wc -l`, Find of a word near the end against `grep -c -F`, each move's paint against
// one frame (16 ms), and the peak growth of private memory (RssAnon) while the log is opened, moved
// through and searched, against a tenth of its size. The logs are written to a temporary folder:
// plain ASCII, UTF-8, and logs in the engine's code page, Windows-1251 (Cyrillic) and Windows-932
// (Japanese, two bytes a character), which the viewer is opened with.
#include "app/mainform.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/summary/summaryfromend.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "platform/sharedfile.h"
#include "support/mainwindowharness.h"
#include "text/codepage.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {
QTemporaryDir* logFolder = nullptr;

enum class LogKind { Ascii, Accented, OneLine, Cyrillic, Japanese };

// The engine's code page of each kind of log; the ASCII and UTF-8 ones read as UTF-8 whatever it is.
CodePage codePageOf(LogKind kind)
{
    return kind == LogKind::Cyrillic ? CodePage::windows(1251) : kind == LogKind::Japanese ? CodePage::windows(932) : CodePage();
}

QByteArray inCodePage(const QString& text, LogKind kind)
{
    const EncodedText encoded = encodeText(text, codePageOf(kind));
    if (!encoded.ok())
        qFatal("the log's text does not fit its code page");
    return encoded.bytes;
}

// A log's lines: the text before each line's number and after it, and the rare word near the end
// with the text before it on its line, all in the log's bytes.
struct LogWords {
    QByteArray before, after, lastLine, rare;
};

LogWords wordsOf(LogKind kind)
{
    switch (kind) {
    case LogKind::Cyrillic:
        // "Документирование C:\Projects\Web\Модуль<n>.vb: 42 метода, 7 процедур, 3 запроса." and
        // "Проверен модуль Киноварь." (vermilion)
        return {inCodePage(QStringLiteral("12:00:01 \u0414\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u0438\u0440\u043E\u0432\u0430\u043D\u0438\u0435 C:\\Projects\\Web\\\u041C\u043E\u0434\u0443\u043B\u044C"), kind),
                inCodePage(QStringLiteral(".vb: 42 \u043C\u0435\u0442\u043E\u0434\u0430, 7 \u043F\u0440\u043E\u0446\u0435\u0434\u0443\u0440, 3 \u0437\u0430\u043F\u0440\u043E\u0441\u0430."), kind),
                inCodePage(QStringLiteral("12:59:58 \u041F\u0440\u043E\u0432\u0435\u0440\u0435\u043D \u043C\u043E\u0434\u0443\u043B\u044C "), kind),
                inCodePage(QStringLiteral("\u041A\u0438\u043D\u043E\u0432\u0430\u0440\u044C"), kind)};
    case LogKind::Japanese:
        // "ソースのドキュメント作成 C:\Projects\Web\モジュール<n>.vb: メンバー 42、プロシージャ 7、クエリ 3。"
        // and "確認したモジュール 朱色." (vermilion); ソ ends in the byte of "\", and many others in letters
        return {inCodePage(QStringLiteral("12:00:01 \u30BD\u30FC\u30B9\u306E\u30C9\u30AD\u30E5\u30E1\u30F3\u30C8\u4F5C\u6210 C:\\Projects\\Web\\\u30E2\u30B8\u30E5\u30FC\u30EB"), kind),
                inCodePage(QStringLiteral(".vb: \u30E1\u30F3\u30D0\u30FC 42\u3001\u30D7\u30ED\u30B7\u30FC\u30B8\u30E3 7\u3001\u30AF\u30A8\u30EA 3\u3002"), kind),
                inCodePage(QStringLiteral("12:59:58 \u78BA\u8A8D\u3057\u305F\u30E2\u30B8\u30E5\u30FC\u30EB "), kind),
                inCodePage(QStringLiteral("\u6731\u8272"), kind)};
    case LogKind::Accented:
        return {"12:00:01 Documenting C:\\Projects\\Web\\Module", ".vb: 42 m\xC3\xA9thodes, 7 procedures, 3 queries.",
                "12:59:58 Checked the ", "Vermilion"};
    default:
        return {"12:00:01 Documenting C:\\Projects\\Web\\Module", ".vb: 42 members, 7 procedures, 3 queries.",
                "12:59:58 Checked the ", "Vermilion"};
    }
}

QString rareWordOf(LogKind kind)
{
    return decodeCodePage(wordsOf(kind).rare, codePageOf(kind));
}

// An engine-like log of `megabytes`, CR LF line ends, with one rare word near its end: plain ASCII,
// UTF-8 with an accented letter on every line (so the first screen waits for the scan's verdict on
// the encoding), one single line, or Cyrillic or Japanese words on every line in the code page.
QString writeLog(int megabytes, LogKind kind = LogKind::Ascii)
{
    const QString path = logFolder->filePath(QStringLiteral("Web%1-%2.log").arg(megabytes).arg(int(kind)));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const LogWords words = wordsOf(kind);
    const qint64 target = qint64(megabytes) * 1024 * 1024;
    QByteArray slice;
    for (qint64 i = 0, written = 0; written + slice.size() < target - 4096; ++i) {
        slice += words.before + QByteArray::number(i) + words.after + (kind == LogKind::OneLine ? " " : "\r\n");
        if (slice.size() > (1 << 20)) {
            file.write(slice);
            written += slice.size();
            slice.clear();
        }
    }
    file.write(slice + words.lastLine + words.rare + ".\r\nDocumentation of project Web 00:04:17.\r\nDone\r\n");
    return path;
}

double secondsOf(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Wall time of a command, as a user would time it in a shell; with `bytewise`, in the C locale, where
// grep compares bytes (in a UTF-8 locale it reads a pattern that is not UTF-8, such as a word in
// 1251, far more slowly: no floor).
double timeCommand(std::vector<std::string> args, bool bytewise = false)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        if (!bytewise || std::strncmp(*e, "LC_ALL=", 7) != 0)
            environment.push_back(*e);
    std::string cLocale = "LC_ALL=C";
    if (bytewise)
        environment.push_back(cLocale.data());
    environment.push_back(nullptr);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0)
        qFatal("cannot start %s", argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = secondsOf(timer);
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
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

// The highest RssAnon seen while it lives, looked at every millisecond.
class RssSampler {
public:
    RssSampler() : peak_(rssAnonKiB()), thread_([this] {
        while (!stop_) {
            peak_ = std::max(peak_.load(), rssAnonKiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }) {}
    ~RssSampler() { stop(); }
    long stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return peak_;
    }

private:
    std::atomic<long> peak_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The main window with its job's log at `path`; View Log is pressed, and `session` gets the log
// viewer once it is ready. Returns the seconds from the press to ready. A log in a code page of its
// own is opened as View Log opens it, given that code page as the engine's.
class Viewer {
public:
    explicit Viewer(const QString& path, std::optional<CodePage> codePage = {})
        : window_({.show = true}), path_(path), codePage_(codePage)
    {
        const QFileInfo log(path);
        window_.ui().TextOutputFolder->setText(log.absolutePath());
        window_.ui().TextProjectName->setText(log.completeBaseName());
        window_.form().RefreshControls();
        QApplication::processEvents();
    }

    double open(const std::function<void(LogViewerDialog&)>& session)
    {
        double ready = 0;
        QElapsedTimer timer;
        ShowWatch watch([&](LogViewerDialog* dialog) {
            // Ready when the first screen has been painted and the summary shown: both happen as the
            // dialog's loop handles its events, so they are looked for after each batch of events.
            QTimer::singleShot(0, dialog, [&, dialog] {
                while (!dialog->isReady())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                ready = secondsOf(timer);
                session(*dialog);
                dialog->reject();
            });
        });
        timer.start();
        if (codePage_) {
            LogViewerDialog dialog(path_, *codePage_, &window_.form());
            dialog.exec();
        } else {
            window_.ui().CommandViewLog->click();
        }
        return ready;
    }

private:
    // Catches the log viewer as it is shown, before anything of it is painted.
    class ShowWatch : public QObject {
    public:
        explicit ShowWatch(std::function<void(LogViewerDialog*)> shown) : shown_(std::move(shown)) { qApp->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                if (auto* dialog = qobject_cast<LogViewerDialog*>(watched); dialog && !std::exchange(seen_, true))
                    shown_(dialog);
            return false;
        }

    private:
        std::function<void(LogViewerDialog*)> shown_;
        bool seen_ = false;
    };

    MainWindowHarness window_;
    QString path_;
    std::optional<CodePage> codePage_;
};

// The viewer of a kind of log, opened with its code page where it has one of its own.
Viewer viewerOf(const QString& path, LogKind kind)
{
    const bool ownCodePage = kind == LogKind::Cyrillic || kind == LogKind::Japanese;
    return Viewer(path, ownCodePage ? std::optional<CodePage>(codePageOf(kind)) : std::nullopt);
}

LogTextView* textOf(LogViewerDialog& dialog)
{
    return dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
}

// Lets the window's thread sleep until `done`, looking every 2 ms, so that waiting takes no
// processor from the work waited for (the machine has two).
void waitUntil(const std::function<bool()>& done)
{
    QTimer look;
    look.start(2);
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void waitForScan(LogTextView* view)
{
    waitUntil([view] { return view->document().scan()->finished(); });
}

double findSeconds(LogViewerDialog& dialog, const QString& word)
{
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("TextFind"));
    field->setText(word);
    bool done = false;
    QObject::connect(textOf(dialog), &LogTextView::findFinished, &dialog, [&] { done = true; });
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field, Qt::Key_Return);
    waitUntil([&] { return done; });
    return secondsOf(timer);
}

// Seconds of each move until its paint is done: wall time, and the window thread's own processor
// time (what the move costs, without the waits of a machine shared with other work).
struct MoveTimes {
    std::vector<double> wall, cpu;
    void add(const MoveTimes& other)
    {
        wall.insert(wall.end(), other.wall.begin(), other.wall.end());
        cpu.insert(cpu.end(), other.cpu.begin(), other.cpu.end());
    }
};
struct Moves {
    MoveTimes ctrlEnd, ctrlHome, pageDown, drag;
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

Moves moveAround(LogTextView* view)
{
    Moves m;
    const auto timed = [&](MoveTimes& times, const std::function<void()>& move) {
        QElapsedTimer timer;
        const double cpu = threadSeconds();
        timer.start();
        move();
        view->viewport()->repaint();
        times.wall.push_back(secondsOf(timer));
        times.cpu.push_back(threadSeconds() - cpu);
    };
    view->setFocus();
    for (int i = 0; i < 5; ++i) {
        timed(m.ctrlEnd, [&] { QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); });
        timed(m.ctrlHome, [&] { QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier); });
        for (int page = 0; page < 4; ++page)
            timed(m.pageDown, [&] { QTest::keyClick(view, Qt::Key_PageDown); });
    }
    QScrollBar* bar = view->verticalScrollBar();
    for (int i = 0; i <= 40; ++i)
        timed(m.drag, [&] { bar->setSliderPosition(int(qint64(bar->maximum()) * ((i * 7919) % 41) / 40)); });
    return m;
}

void warmUp()
{
    static bool warm = false;
    if (std::exchange(warm, true))
        return;
    Viewer viewer(writeLog(1));
    viewer.open([](LogViewerDialog& dialog) {
        moveAround(textOf(dialog));
        findSeconds(dialog, rareWordOf(LogKind::Ascii));
    });
}

// Ready, beside wc -l; and, for the record, the time until the scan has read the whole log.
void BM_LogViewerReady(benchmark::State& state)
{
    const LogKind kind = LogKind(state.range(1));
    const QString path = writeLog(int(state.range(0)), kind);
    warmUp();
    Viewer viewer = viewerOf(path, kind);
    std::vector<double> floors, readies, scans;
    timeCommand({"wc", "-l", path.toStdString()});
    for (auto _ : state) {
        floors.push_back(timeCommand({"wc", "-l", path.toStdString()}));
        QElapsedTimer timer;
        timer.start();
        readies.push_back(viewer.open([&](LogViewerDialog& dialog) {
            waitForScan(textOf(dialog));
            scans.push_back(secondsOf(timer));
        }));
        state.SetIterationTime(readies.back());
    }
    state.counters["wc_l_ms"] = median(floors) * 1000;
    state.counters["ready_ms"] = median(readies) * 1000;
    state.counters["ratio"] = median(readies) / median(floors);
    state.counters["scanned_ms"] = median(scans) * 1000;
}

// Find of the rare word, typed as a user types it, beside grep for the word's bytes in the log's code
// page.
void BM_LogViewerFind(benchmark::State& state)
{
    const LogKind kind = LogKind(state.range(1));
    const QString path = writeLog(int(state.range(0)), kind);
    warmUp();
    Viewer viewer = viewerOf(path, kind);
    std::vector<double> floors, finds;
    const std::string bytes = wordsOf(kind).rare.toStdString();
    timeCommand({"grep", "-c", "-F", bytes, path.toStdString()}, true);
    for (auto _ : state) {
        floors.push_back(timeCommand({"grep", "-c", "-F", bytes, path.toStdString()}, true));
        viewer.open([&](LogViewerDialog& dialog) {
            waitForScan(textOf(dialog));
            finds.push_back(findSeconds(dialog, rareWordOf(kind)));
        });
        state.SetIterationTime(finds.back());
    }
    state.counters["grep_ms"] = median(floors) * 1000;
    state.counters["find_ms"] = median(finds) * 1000;
    state.counters["ratio"] = median(finds) / median(floors);
}

void BM_LogViewerMoves(benchmark::State& state)
{
    const LogKind kind = LogKind(state.range(1));
    Viewer viewer = viewerOf(writeLog(int(state.range(0)), kind), kind);
    warmUp();
    Moves all;
    for (auto _ : state) {
        viewer.open([&](LogViewerDialog& dialog) {
            const Moves m = moveAround(textOf(dialog));
            all.ctrlEnd.add(m.ctrlEnd);
            all.ctrlHome.add(m.ctrlHome);
            all.pageDown.add(m.pageDown);
            all.drag.add(m.drag);
        });
        state.SetIterationTime(median(all.drag.wall));
    }
    const auto report = [&](const char* name, const MoveTimes& t) {
        const std::string n = name;
        state.counters[n + "_ms"] = median(t.wall) * 1000;
        state.counters[n + "_max_ms"] = *std::max_element(t.wall.begin(), t.wall.end()) * 1000;
        state.counters[n + "_cpu_max_ms"] = *std::max_element(t.cpu.begin(), t.cpu.end()) * 1000;
    };
    report("end", all.ctrlEnd);
    report("home", all.ctrlHome);
    report("pgdn", all.pageDown);
    report("drag", all.drag);
}

// Opened, moved through, searched and copied from (a screenful); the peak of private memory.
void BM_LogViewerMemory(benchmark::State& state)
{
    const LogKind kind = LogKind(state.range(1));
    const QString path = writeLog(int(state.range(0)), kind);
    warmUp();
    Viewer viewer = viewerOf(path, kind);
    double growth = 0;
    for (auto _ : state) {
        RssSampler sampler;
        const long before = rssAnonKiB();
        viewer.open([&](LogViewerDialog& dialog) {
            moveAround(textOf(dialog));
            findSeconds(dialog, rareWordOf(kind));
            waitForScan(textOf(dialog));
        });
        growth = std::max(growth, double(sampler.stop() - before) * 1024);
        state.SetIterationTime(0.001);
    }
    const double size = double(QFileInfo(path).size());
    state.counters["log_MB"] = size / 1e6;
    state.counters["peak_growth_MB"] = growth / 1e6;
    state.counters["ratio"] = growth / size;
}
} // namespace

// Ctrl+A, Ctrl+C on the whole log: its time, the longest the window went without answering
// meanwhile, and the peak of private memory against the text copied (UTF-16, two bytes a character).
void BM_LogViewerCopyAll(benchmark::State& state)
{
    const QString path = writeLog(int(state.range(0)));
    warmUp();
    Viewer viewer(path);
    double seconds = 0, longestWait = 0, growth = 0;
    for (auto _ : state) {
        RssSampler sampler;
        const long before = rssAnonKiB();
        viewer.open([&](LogViewerDialog& dialog) {
            LogTextView* view = textOf(dialog);
            waitForScan(view);
            view->setFocus();
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            bool done = false;
            QObject::connect(view, &LogTextView::copyFinished, &dialog, [&] { done = true; });
            QElapsedTimer timer, sinceTick;
            timer.start();
            sinceTick.start();
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, [&] { longestWait = std::max(longestWait, secondsOf(sinceTick)); sinceTick.restart(); });
            tick.start(10);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            waitUntil([&] { return done; });
            seconds = secondsOf(timer);
        });
        growth = double(sampler.stop() - before) * 1024;
        QApplication::clipboard()->clear();
        state.SetIterationTime(seconds);
    }
    const double text = 2.0 * double(QFileInfo(path).size());
    state.counters["copy_s"] = seconds;
    state.counters["longest_wait_ms"] = longestWait * 1000;
    state.counters["peak_growth_per_text"] = growth / text;
}

// The summary under a log whose only time line stands at its start, so that it is walked back
// whole: its time beside wc -l reading the same file (grep would stop at the phrase on the log's
// second line, its output going nowhere), and the peak of private memory it takes.
void BM_LogViewerSummaryWalk(benchmark::State& state)
{
    const QString path = logFolder->filePath(QStringLiteral("TimeLineFirst%1.log").arg(state.range(0)));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        const LogWords words = wordsOf(LogKind::Ascii);
        QByteArray slice = "Varnel\r\nDocumentation of project Web 00:04:17.\r\n";
        for (qint64 i = 0, written = 0; written < state.range(0) << 20; ++i) {
            slice += words.before + QByteArray::number(i) + words.after + "\r\n";
            if (slice.size() > (1 << 20)) {
                file.write(slice);
                written += slice.size();
                slice.clear();
            }
        }
        file.write(slice + "Documentation of project Web, unfinished\r\n");
    }
    const std::shared_ptr<LogSource> source = LogSource::open(openShared(path));
    // The reading as View Log's scan gives it, which the window has before it summarises.
    const LogEncoding reading = LogScan(source, LogEncoding::codePage(CodePage()), false).encoding();
    std::vector<double> floors, walks;
    double growth = 0;
    timeCommand({"wc", "-l", path.toStdString()});
    for (auto _ : state) {
        floors.push_back(timeCommand({"wc", "-l", path.toStdString()}));
        RssSampler sampler;
        const long before = rssAnonKiB();
        QElapsedTimer timer;
        timer.start();
        const LogSummary summary = summariseLogSource(*source, reading);
        walks.push_back(secondsOf(timer));
        growth = std::max(growth, double(sampler.stop() - before) * 1024);
        if (summary.timeTaken != QStringLiteral("00:04:17"))
            state.SkipWithError("unexpected time text");
        state.SetIterationTime(walks.back());
    }
    state.counters["wc_l_ms"] = median(floors) * 1000;
    state.counters["summary_ms"] = median(walks) * 1000;
    state.counters["ratio"] = median(walks) / median(floors);
    state.counters["peak_growth_MB"] = growth / 1e6;
}

// kind: 0 ASCII, 1 UTF-8, 2 one line, 3 Windows-1251, 4 Windows-932 (LogKind).
BENCHMARK(BM_LogViewerReady)->ArgNames({"MB", "kind"})->Args({100, 0})->Args({1024, 0})->Args({100, 1})->Args({1024, 1})
    ->Args({100, 2})->Args({1024, 3})->Args({1024, 4})->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogViewerCopyAll)->Arg(1024)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogViewerFind)->ArgNames({"MB", "kind"})->Args({100, 0})->Args({1024, 0})->Args({1024, 3})->Args({1024, 4})
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogViewerMoves)->ArgNames({"MB", "kind"})->Args({1024, 0})->Args({1024, 3})->Args({1024, 4})->Iterations(3)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogViewerSummaryWalk)->Arg(1024)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogViewerMemory)->ArgNames({"MB", "kind"})->Args({100, 0})->Args({1024, 0})->Args({1024, 3})->Args({1024, 4})
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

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
