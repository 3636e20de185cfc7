#pragma once
#include "app/mainform.h"
#include "support/fakeconsole.h"
#include "support/fakedrivesource.h"
#include "support/recordingprompter.h"
#include "support/recordingshell.h"

#include <QTemporaryDir>

#include <memory>

// Which folder is the working folder while a harness lives.
enum class WorkingFolder {
    Unchanged,     // the test's own
    ProgramFolder, // the program folder, as when the configurator is started from its own folder
    OwnFolder,     // a temporary folder of its own beside the program folder
};

// What a test may choose about the main window it gets; an empty pointer means the harness's fake.
struct HarnessSetup {
    WorkingFolder working = WorkingFolder::Unchanged;
    QString programFolder{}; // empty: a temporary folder of the harness's own
    QString workFolder{};    // with OwnFolder, empty: a temporary folder of the harness's own
    Prompter* prompter = nullptr;
    Console* console = nullptr;
    Shell* shell = nullptr;
    HelpViewer* help = nullptr;
    DriveSource* drives = nullptr;
    int watchFirstIntervalMs = Services{}.watchFirstIntervalMs;
    int watchPollIntervalMs = Services{}.watchPollIntervalMs;
    int watchLockLeftBehindMs = Services{}.watchLockLeftBehindMs;
    bool show = false;
};

// A run through a real `console` from a working folder of its own, with a watch quick enough for a
// test: its first look after 200 ms, then every 10 ms.
HarnessSetup quickRunThrough(Console& console);

// A temporary program folder and working folder; the previous working folder comes back at the end.
class TestFolders {
public:
    TestFolders(WorkingFolder working, const QString& programFolder, const QString& workFolder = QString());
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    QString program() const { return program_; }
    QString work() const { return work_; }
    QString programFile(const QString& name) const;
    QString workFile(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> programDir_, workDir_;
    QString program_, work_;
    QString previous_;
};

// The main window as the program builds it, on fake services (no message box, document or engine
// is opened unless a test hands in services of its own), in the folders above. It also counts
// RefreshControls.
class MainWindowHarness {
public:
    explicit MainWindowHarness(const HarnessSetup& setup = {});
    ~MainWindowHarness();

    MainForm& form() { return *form_; }
    MainForm* operator->() { return form_.get(); }
    MainFormUi& ui() { return form_->ui(); }
    JobSettings& job() { return form_->job(); }
    const TestFolders& folders() const { return folders_; }

    // Whether RefreshControls has run since markRefresh.
    void markRefresh() { refreshes_ = 0; }
    bool refreshed() const { return refreshes_ > 0; }

    RecordingPrompter prompter;
    FakeConsole console;
    RecordingShell shell;
    RecordingHelpViewer help;
    FakeDriveSource drives;
    Services services; // as handed to the window; a test may build more windows from it

private:
    TestFolders folders_;
    std::unique_ptr<MainForm> form_;
    int refreshes_ = 0;
};
