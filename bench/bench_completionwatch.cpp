// How soon the job buttons come back after the engine removes its lock file: the completion watch
// on the real main window, with its real 60 ms poll interval. The lock goes at a random moment
// relative to the watch's timer, as it does when an engine finishes.
#include "app/mainform.h"
#include "run/completionwatch.h"
#include "support/mainwindowharness.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {
void spinUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

void BM_LockRemovalToButtonsBack(benchmark::State& state)
{
    // The 12 s before the first test is not what is measured.
    MainWindowHarness form({.working = WorkingFolder::OwnFolder, .watchFirstIntervalMs = 20});
    const Services& services = form.services;
    form.ui().TextProjectName->setText(QStringLiteral("Bench"));
    const QString lock = form.folders().programFile(QStringLiteral("Varnel.lok"));
    QPushButton* run = form.ui().CommandRunJob;
    double worstMs = 0;

    for (auto _ : state) {
        QFile(lock).open(QIODevice::WriteOnly);
        form->RunJob();
        spinUntil([&] { return form->completionWatch().timer()->interval() == services.watchPollIntervalMs; });
        // Wait a random part of the poll interval, so the removal falls anywhere in its cycle.
        QElapsedTimer phase;
        phase.start();
        const int offset = QRandomGenerator::global()->bounded(services.watchPollIntervalMs);
        spinUntil([&] { return phase.elapsed() >= offset; });

        QElapsedTimer clock;
        QFile::remove(lock);
        clock.start();
        spinUntil([&] { return run->isEnabled(); });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        worstMs = std::max(worstMs, ms);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["poll_ms"] = services.watchPollIntervalMs;
}
BENCHMARK(BM_LockRemovalToButtonsBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
