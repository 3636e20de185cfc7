// Job files: reading a 10,000-line job file (into the model and into the main window) and writing
// the job it gives.
#include "app/mainform.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "support/mainwindowharness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Each loop number gives one line, and the two header lines come first, so the file holds kLines
// lines in all.
constexpr int kLines = 10000;

// A hand-grown job: mostly folder lines, relative and absolute, with settings, comments and
// databases in between, as a long-lived job file edited by many hands might look.
QByteArray makeJobFile()
{
    QByteArray text = "#Varnel 10.2\r\n#https://www.example.com/w/Products.Varnel.asp\r\n";
    for (int i = 2; i < kLines; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The number's last digit picks the line. For example, i = 14 gives a [Database] line and
        // its [DSN] line, while 6 to 9 give input folders, so folder lines make up most of the
        // file.
        switch (i % 10) {
        case 0: text += "# comment " + n + "\r\n"; break;
        case 1: text += "[ComponentPath] = C:\\Components\\Lib" + n + "|bin" + n + "\r\n"; break;
        case 2: text += "[RTFOutput] = " + QByteArray(i % 4 ? "yes" : "no") + "\r\n"; break;
        case 3: text += "[XMLOutput] = " + QByteArray(i % 3 ? "yes" : "no") + "\r\n"; break;
        // The [DSN] line uses up the next number as well, so the line count stays at kLines.
        case 4: text += "[Database] = Db" + n + "|Archive\r\n[DSN] = Server=.;Database=Db" + n + "\r\n"; ++i; break;
        case 5: text += "  [projectname] = Project " + n + "\r\n"; break;
        default: text += "[InputFolder] = C:\\Src\\Web\\Module" + n + "|web\\module" + n + "\r\n"; break;
        }
    }
    return text;
}

// dir is declared before path because path's initialiser asks dir for a file path.
struct JobFileOnDisk {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("big.ini"));
    JobFileOnDisk()
    {
        QFile file(path);
        const QByteArray bytes = makeJobFile();
        // A short write counts as a failure, so no benchmark ever reads a partial file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the job file");
    }
};

// The function-local static writes the file once, when the first benchmark asks for it, and keeps
// it for the rest of the run.
JobFileOnDisk& bigJobFile()
{
    static JobFileOnDisk file;
    return file;
}

void BM_LoadJobFile(benchmark::State& state)
{
    const QString path = bigJobFile().path;
    for (auto _ : state) {
        JobSettings job;
        // Each load starts from a freshly reset job, so every iteration does the same work.
        job.ResetJob();
        const JobFileOutcome outcome = LoadJobFile(job, path, QStringLiteral("/opt/varnel"), CodePage::windows(1252));
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_LoadJobFile)->Unit(benchmark::kMillisecond);

// Load as the dialog's OK does it, with the window reflecting every change into its controls.
void BM_LoadJobFileIntoMainForm(benchmark::State& state)
{
    const QString path = bigJobFile().path;
    // The program folder is the same one BM_LoadJobFile passes, so the two figures differ only by
    // the window.
    MainWindowHarness window({.programFolder = QStringLiteral("/opt/varnel")});
    for (auto _ : state) {
        window->ResetJob();
        const JobFileOutcome outcome = LoadJobFile(window.job(), path, window.services.programFolder, CodePage::windows(1252));
        // Refreshing the controls after the load is the cost this benchmark adds to the plain
        // load.
        window->RefreshControls();
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_LoadJobFileIntoMainForm)->Unit(benchmark::kMillisecond);

JobSettings& bigJob()
{
    static JobSettings job;
    // The job is loaded once, on the first call, and a failed load stops the run before any text
    // is built from it.
    static const bool loaded = LoadJobFile(job, bigJobFile().path, QStringLiteral("/opt/varnel"), CodePage::windows(1252)).ok;
    if (!loaded)
        qFatal("cannot read the job file");
    return job;
}

void BM_BuildJobFileText(benchmark::State& state)
{
    // Settings are initialised outside the loop, so only building the text is timed.
    const AppInfo info = InitialiseSettings();
    for (auto _ : state) {
        const QString text = BuildJobFileText(bigJob(), info);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BuildJobFileText)->Unit(benchmark::kMicrosecond);

// The atomic save: temporary file, write, flush to disk, rename.
void saveJob(benchmark::State& state, const JobSettings& job)
{
    QTemporaryDir dir;
    // The saves run with a fresh temporary folder as the current folder.
    QDir::setCurrent(dir.path());
    const AppInfo info = InitialiseSettings();
    for (auto _ : state) {
        const JobFileOutcome outcome = SaveJobFile(job, info, CodePage::windows(1252));
        benchmark::DoNotOptimize(outcome);
    }
}

void BM_SaveJobFile(benchmark::State& state)
{
    saveJob(state, bigJob());
}
BENCHMARK(BM_SaveJobFile)->Unit(benchmark::kMicrosecond);

// A small job of three fields sits beside the 10,000-line one, to show the fixed cost of the save
// steps.
void BM_SaveTypicalJobFile(benchmark::State& state)
{
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setList(Field::InputFolder, {QStringLiteral("C:\\Src\\Web"), QStringLiteral("C:\\Src\\Lib")});
    job.databases().AddDatabase(QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("Server=."));
    saveJob(state, job);
}
BENCHMARK(BM_SaveTypicalJobFile)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the main window be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
