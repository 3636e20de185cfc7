/*
 * Builds the main window for a test. TestFolders first picks the program folder and the working
 * folder, and it makes the working one current while the harness lives. The harness then fills
 * Services from the setup, using its own fake for each service pointer left empty, and counts the
 * controlsRefreshed signals. The form_ member is declared after the fakes and folders_, so it is
 * destroyed first, while its services still exist and before the previous working folder comes
 * back.
 */
#include "support/mainwindowharness.h"

#include <QDir>

HarnessSetup quickRunThrough(Console& console)
{
    // These designated initializers leave programFolder, workFolder, the lock interval and show at
    // the defaults in HarnessSetup, so the program folder becomes a temporary one.
    return {.working = WorkingFolder::OwnFolder, .console = &console, .watchFirstIntervalMs = 200, .watchPollIntervalMs = 10};
}

TestFolders::TestFolders(WorkingFolder working, const QString& programFolder, const QString& workFolder)
    : previous_(QDir::currentPath())
{
    // An empty programFolder means a QTemporaryDir owned here, which is removed when the
    // TestFolders is destroyed.
    if (programFolder.isEmpty()) {
        programDir_ = std::make_unique<QTemporaryDir>();
        program_ = programDir_->path();
    } else {
        program_ = programFolder;
    }
    // With Unchanged or ProgramFolder, work_ is the program folder. Under Unchanged this holds
    // even though the current folder stays the test's own. Only OwnFolder gives a separate folder:
    // the given workFolder, or else a new temporary one.
    work_ = program_;
    if (working == WorkingFolder::OwnFolder && !workFolder.isEmpty()) {
        work_ = workFolder;
    } else if (working == WorkingFolder::OwnFolder) {
        workDir_ = std::make_unique<QTemporaryDir>();
        work_ = workDir_->path();
    }
    // Unchanged never switches folders. A switch that fails stops the test program, because files
    // the test names by relative path would otherwise be looked for in the wrong folder.
    if (working != WorkingFolder::Unchanged && !QDir::setCurrent(work_))
        qFatal("cannot make %s the working folder", qPrintable(work_));
}

TestFolders::~TestFolders()
{
    // This also runs under Unchanged, where previous_ is still the current folder, so nothing
    // changes.
    QDir::setCurrent(previous_);
}

QString TestFolders::programFile(const QString& name) const
{
    return QDir(program_).filePath(name);
}

QString TestFolders::workFile(const QString& name) const
{
    return QDir(work_).filePath(name);
}

namespace {
template <typename T, typename Fake>
T* given(T* chosen, Fake& fake)
{
    return chosen ? chosen : &fake;
}
} // namespace

MainWindowHarness::MainWindowHarness(const HarnessSetup& setup)
    : folders_(setup.working, setup.programFolder, setup.workFolder)
{
    services.programFolder = folders_.program();
    services.prompter = given<Prompter>(setup.prompter, prompter);
    services.console = given<Console>(setup.console, console);
    services.shell = given<Shell>(setup.shell, shell);
    services.help = given<HelpViewer>(setup.help, help);
    services.drives = given<DriveSource>(setup.drives, drives);
    services.watchFirstIntervalMs = setup.watchFirstIntervalMs;
    services.watchPollIntervalMs = setup.watchPollIntervalMs;
    services.watchLockLeftBehindMs = setup.watchLockLeftBehindMs;
    form_ = std::make_unique<MainForm>(services);
    // Every refresh is counted, including any during the constructor or show() below, so a test
    // calls markRefresh just before the step it checks.
    QObject::connect(form_.get(), &MainForm::controlsRefreshed, [this] { ++refreshes_; });
    if (setup.show)
        form_->show();
}

MainWindowHarness::~MainWindowHarness() = default;
