#pragma once
#include "app/mainformui.h"
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "platform/services.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

class CompletionWatch;
class QKeyEvent;

// The configurator's main window: shows the one job, one control per setting, and wires the
// commands of each part of the program to its buttons and menu items. The rules live in
// JobSettings and in the command code of each folder; this class forwards and reflects.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(const Services& services, QWidget* parent = nullptr);
    ~MainForm() override;

    JobSettings& job() { return job_; }
    const AppInfo& appInfo() const { return appInfo_; }
    const Services& services() const { return services_; }
    MainFormUi& ui() { return ui_; }
    CompletionWatch& completionWatch() { return *watch_; }

    // Control-state rules.
    void RefreshControls();
    void DisableJobCommands();
    void EnableJobCommands();
    // New's first half: every setting but the databases and GuessStoredProcedureCalls to its
    // default, and the completion watch stopped.
    void ResetJob();

    // The path of the job's log file, "<OutputFolder>/<ProjectName>.log", from the texts as they stand.
    QString logFilePath() const;

Q_SIGNALS:
    // RefreshControls has set every control's state from the job.
    void controlsRefreshed();

public Q_SLOTS:
    void New();
    void Quit();
    void RemoveSelectedInputFolder();
    void RemoveSelectedComponentFolder();

    // Commands, each handed to the code of the folder named beside it.
    void LoadJob();          // jobfile
    void SaveJob();          // jobfile
    void RunJob();           // run
    void ViewLog();          // logview
    void ViewOutput();       // links
    void OpenDocumentation();// links
    void ShowAbout();        // links
    void CheckForUpdates();  // links
    void AddDatabase();      // databases
    void EditDatabase();     // databases
    void RemoveDatabase();   // databases
    void DatabaseListClicked(); // databases
    void AddInputFolder();   // picker
    void AddComponentFolder(); // picker
    void ChooseOutputFolder(); // picker

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCommands();
    void watchOwnControls();
    bool isMenuShortcut(const QKeyEvent* key) const;
    void controlLostFocus(QObject* control);
    void folderListFocusOrClick(QListWidget* list, QWidget* removeButton);

    Services services_;
    AppInfo appInfo_;
    JobSettings job_;
    MainFormUi ui_;
    CompletionWatch* watch_ = nullptr;
    quint64 listedDatabasesRevision_ = ~quint64(0);
    QList<QKeySequence> menuShortcuts_; // collected once: the menus do not change
};
