// The main window's per-keystroke work: RefreshControls with many databases, and start-up.
#include "app/application.h"
#include "app/mainform.h"
#include "support/mainwindowharness.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
struct Window : MainWindowHarness {
    explicit Window(int databases) : MainWindowHarness({.show = true})
    {
        for (int i = 0; i < databases; ++i)
            job().databases().AddDatabase(QStringLiteral("Database%1").arg(i), QStringLiteral("SQL Server"),
                                          QStringLiteral("Server=db%1;Database=x").arg(i));
        job().setText(Field::ProjectName, QStringLiteral("Shop"));
        job().setText(Field::OutputFolder, folders().program());
        QApplication::processEvents();
    }
};
} // namespace

// A keystroke in a text box: the databases are unchanged since the last refresh.
static void BM_RefreshControls(benchmark::State& state)
{
    Window w(int(state.range(0)));
    w->RefreshControls();
    for (auto _ : state)
        w->RefreshControls();
}
BENCHMARK(BM_RefreshControls)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// After a database command: the list is rebuilt from the entries.
static void BM_RefreshControlsAfterDatabaseChange(benchmark::State& state)
{
    Window w(int(state.range(0)));
    for (auto _ : state) {
        w->job().databases().UpdateDatabase(0, QStringLiteral("Database0"), QStringLiteral("SQL Server"), QString());
        w->RefreshControls();
    }
}
BENCHMARK(BM_RefreshControlsAfterDatabaseChange)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Building the whole main window with its start-up sequence.
static void BM_MainFormConstruction(benchmark::State& state)
{
    MainWindowHarness first;
    for (auto _ : state) {
        MainForm form(first.services);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_MainFormConstruction)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyVarnelLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
