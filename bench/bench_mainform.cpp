// The main window's per-keystroke work: RefreshControls with many databases, and start-up.
#include "app/application.h"
#include "app/mainform.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
class SilentPrompter final : public Prompter {
public:
    bool askOkCancel(QWidget*, const QString&, const QString&) override { return true; }
    void showError(QWidget*, const QString&, const QString&) override {}
};

struct Window {
    QTemporaryDir folder;
    SilentPrompter prompter;
    std::unique_ptr<MainForm> form;
    explicit Window(int databases)
    {
        Services services;
        services.programFolder = folder.path();
        services.prompter = &prompter;
        form = std::make_unique<MainForm>(services);
        for (int i = 0; i < databases; ++i)
            form->job().databases().AddDatabase(QStringLiteral("Database%1").arg(i), QStringLiteral("SQL Server"),
                                                QStringLiteral("Server=db%1;Database=x").arg(i));
        form->job().setText(Field::ProjectName, QStringLiteral("Shop"));
        form->job().setText(Field::OutputFolder, folder.path());
        form->show();
        QApplication::processEvents();
    }
};
} // namespace

// A keystroke in a text box: the databases are unchanged since the last refresh.
static void BM_RefreshControls(benchmark::State& state)
{
    Window w(int(state.range(0)));
    w.form->RefreshControls();
    for (auto _ : state)
        w.form->RefreshControls();
}
BENCHMARK(BM_RefreshControls)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// After a database command: the list is rebuilt from the entries.
static void BM_RefreshControlsAfterDatabaseChange(benchmark::State& state)
{
    Window w(int(state.range(0)));
    for (auto _ : state) {
        w.form->job().databases().UpdateDatabase(0, QStringLiteral("Database0"), QStringLiteral("SQL Server"), QString());
        w.form->RefreshControls();
    }
}
BENCHMARK(BM_RefreshControlsAfterDatabaseChange)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Building the whole main window with its start-up sequence.
static void BM_MainFormConstruction(benchmark::State& state)
{
    QTemporaryDir folder;
    SilentPrompter prompter;
    Services services;
    services.programFolder = folder.path();
    services.prompter = &prompter;
    for (auto _ : state) {
        MainForm form(services);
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
