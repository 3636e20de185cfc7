#include "app/mainform.h"

#include "app/jobcontrolbinder.h"
#include "app/windowsettingnames.h"
#include "databases/databasecommands.h"
#include "forms/formlayout.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/savejobcommand.h"
#include "jobfile/widgets/loadjobdialog.h"
#include "links/aboutdialog.h"
#include "links/helpfile.h"
#include "links/outputpage.h"
#include "links/productpages.h"
#include "logview/widgets/logviewerdialog.h"
#include "picker/pickercommand.h"
#include "platform/prompter.h"
#include "run/completionwatch.h"
#include "run/enginecodepage.h"
#include "run/enginerun.h"
#include "run/logfilepath.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

MainForm::MainForm(const Services& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("MainForm"));
    buildMainFormUi(this, ui_);
    appInfo_ = InitialiseSettings();
    watch_ = new CompletionWatch({.programFolder = services_.programFolder,
                                  .console = services_.console,
                                  .firstIntervalMs = services_.watchFirstIntervalMs,
                                  .pollIntervalMs = services_.watchPollIntervalMs,
                                  .lockLeftBehindMs = services_.watchLockLeftBehindMs,
                                  .prompter = services_.prompter,
                                  .dialogParent = this,
                                  .title = appInfo_.AppTitle},
                                 this);

    new JobControlBinder(job_, this); // owned by the window
    // After the binder's own connection, so a control shows its new value before the states follow.
    connect(&job_, &JobSettings::changed, this, [this](Field f) {
        if (fieldInfo(f).onChange == OnChange::RefreshControls)
            RefreshControls();
    });
    connectCommands();

    // Start-up: constants (set above, for the watch's question), defaults, control states.
    ui_.MenuUpdateCheck->setEnabled(true);
    ui_.MenuUpdateCheck->setVisible(true);
    setWindowTitle(appInfo_.AppTitle);
    ResetJob();
    RefreshControls();

    centreWindow(this);
    ui_.TextProjectName->setFocus();
    watchOwnControls();
}

MainForm::~MainForm() = default;

void MainForm::connectCommands()
{
    const auto both = [this](QPushButton* button, QAction* action, void (MainForm::*command)()) {
        connect(button, &QPushButton::clicked, this, command);
        // A menu item runs the button's command, also while the button is disabled.
        connect(action, &QAction::triggered, this, command);
    };
    both(ui_.CommandNewJob, ui_.MenuNew, &MainForm::New);
    both(ui_.CommandLoadJob, ui_.MenuLoad, &MainForm::LoadJob);
    both(ui_.CommandSaveJob, ui_.MenuSave, &MainForm::SaveJob);
    both(ui_.CommandRunJob, ui_.MenuRun, &MainForm::RunJob);
    both(ui_.CommandViewLog, ui_.MenuViewLog, &MainForm::ViewLog);
    both(ui_.CommandViewOutput, ui_.MenuViewOutput, &MainForm::ViewOutput);
    both(ui_.CommandQuit, ui_.MenuQuit, &MainForm::Quit);
    connect(ui_.MenuUpdateCheck, &QAction::triggered, this, &MainForm::CheckForUpdates);
    connect(ui_.MenuDocumentation, &QAction::triggered, this, &MainForm::OpenDocumentation);
    connect(ui_.MenuAbout, &QAction::triggered, this, &MainForm::ShowAbout);

    connect(ui_.CommandAddInputFolder, &QPushButton::clicked, this, &MainForm::AddInputFolder);
    connect(ui_.CommandRemoveInputFolder, &QPushButton::clicked, this, &MainForm::RemoveSelectedInputFolder);
    connect(ui_.CommandAddComponentFolder, &QPushButton::clicked, this, &MainForm::AddComponentFolder);
    connect(ui_.CommandRemoveComponentFolder, &QPushButton::clicked, this,
            &MainForm::RemoveSelectedComponentFolder);
    connect(ui_.CommandOutputFolder, &QPushButton::clicked, this, &MainForm::ChooseOutputFolder);

    connect(ui_.CommandAddDatabase, &QPushButton::clicked, this, &MainForm::AddDatabase);
    connect(ui_.CommandEditDatabase, &QPushButton::clicked, this, &MainForm::EditDatabase);
    connect(ui_.CommandRemoveDatabase, &QPushButton::clicked, this, &MainForm::RemoveDatabase);
    connect(ui_.ListDatabases, &QListWidget::itemSelectionChanged, this, &MainForm::DatabaseListClicked);

    // The folder lists' Remove buttons follow a click in the list, by mouse or keyboard.
    connect(ui_.ListInputFolders, &QListWidget::currentRowChanged, this,
            [this] { folderListFocusOrClick(ui_.ListInputFolders, ui_.CommandRemoveInputFolder); });
    connect(ui_.ListComponentPaths, &QListWidget::currentRowChanged, this,
            [this] { folderListFocusOrClick(ui_.ListComponentPaths, ui_.CommandRemoveComponentFolder); });

    connect(watch_, &CompletionWatch::runEnded, this, &MainForm::EnableJobCommands);
}

QString MainForm::logFilePath() const
{
    return LogFilePath(job_);
}

void MainForm::RefreshControls()
{
    const bool named = !job_.removeSpacesFromProjectName().isEmpty();
    ui_.CommandSaveJob->setEnabled(named);
    ui_.CommandRunJob->setEnabled(named);
    ui_.CommandViewOutput->setEnabled(named);
    bool logExists = false;
    if (named) {
        const QFileInfo log(logFilePath());
        logExists = log.exists() && !log.isDir();
    }
    ui_.CommandViewLog->setEnabled(logExists);

    const bool htmlHelp = job_.flag(Field::HTMLHelpOutput);
    ui_.TextHTMLHelpProg->setEnabled(htmlHelp);
    ui_.ComboHTMLHelpDisplayType->setEnabled(htmlHelp);
    ui_.CommandRemoveInputFolder->setEnabled(false);
    update();

    // Relisting an unchanged list would only cost time; the selection is cleared either way.
    QListWidget* list = ui_.ListDatabases;
    const DatabaseList& databases = job_.databases();
    if (databases.revision() != listedDatabasesRevision_) {
        list->clear();
        list->addItems(databases.listing());
        listedDatabasesRevision_ = databases.revision();
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    ui_.CommandEditDatabase->setEnabled(list->count() > 0);
    ui_.CommandRemoveDatabase->setEnabled(list->count() > 0 && !list->selectedItems().isEmpty());
    Q_EMIT controlsRefreshed();
}

void MainForm::DisableJobCommands()
{
    for (QPushButton* b : {ui_.CommandRunJob, ui_.CommandLoadJob, ui_.CommandViewLog, ui_.CommandQuit,
                           ui_.CommandViewOutput, ui_.CommandNewJob, ui_.CommandSaveJob})
        b->setEnabled(false);
}

void MainForm::EnableJobCommands()
{
    for (QPushButton* b : {ui_.CommandRunJob, ui_.CommandLoadJob, ui_.CommandViewLog, ui_.CommandQuit,
                           ui_.CommandViewOutput, ui_.CommandNewJob, ui_.CommandSaveJob})
        b->setEnabled(true);
}

void MainForm::ResetJob()
{
    watch_->stop();
    job_.ResetJob();
}

void MainForm::New()
{
    ResetJob();
    RefreshControls();
}

void MainForm::RemoveSelectedInputFolder()
{
    QListWidget* list = ui_.ListInputFolders;
    if (!list->selectedItems().isEmpty())
        job_.removeFromList(Field::InputFolder, list->currentRow());
    if (list->count() == 0)
        ui_.CommandRemoveInputFolder->setEnabled(false);
}

void MainForm::RemoveSelectedComponentFolder()
{
    QListWidget* list = ui_.ListComponentPaths;
    if (!list->selectedItems().isEmpty())
        job_.removeFromList(Field::ComponentPath, list->currentRow());
    if (list->count() == 0)
        ui_.CommandRemoveComponentFolder->setEnabled(false);
}

void MainForm::folderListFocusOrClick(QListWidget* list, QWidget* removeButton)
{
    removeButton->setEnabled(list->count() > 0);
}

void MainForm::Quit()
{
    // The windows close in a fixed order; the engine, if running, is left to finish on its own.
    for (const char* name : {"FormLoadProject", "frmAbout", "frmViewLog"}) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                w->close();
        }
    }
    close();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FormAddDatabase") && w->isVisible())
            w->close();
    }
    event->accept();
    // Windows of the run (the engine's console) must not keep the configurator alive. exit(), not
    // quit(): Qt's quit() first asks every window to close, and the console refuses while the engine
    // runs, which would abandon the quit and leave the process behind with only the console showing.
    QCoreApplication::exit(0);
}

void MainForm::watchOwnControls()
{
    // Only this window's text boxes take keys that a menu shortcut must win over.
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty())
            menuShortcuts_.append(action->shortcut());
    }
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    for (QListWidget* list : {ui_.ListInputFolders, ui_.ListComponentPaths}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
}

bool MainForm::isMenuShortcut(const QKeyEvent* key) const
{
    return menuShortcuts_.contains(QKeySequence(key->keyCombination()));
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Menu shortcuts win over a text box's own keys (Ctrl+A is ours, not "select all").
        if (isMenuShortcut(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::FocusOut: {
        // Only a move to another control of this window counts as losing the focus: not opening a
        // menu, a message box or another program.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && reason != Qt::MenuBarFocusReason)
            controlLostFocus(watched);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == ui_.ListInputFolders->viewport())
            folderListFocusOrClick(ui_.ListInputFolders, ui_.CommandRemoveInputFolder);
        else if (watched == ui_.ListComponentPaths->viewport())
            folderListFocusOrClick(ui_.ListComponentPaths, ui_.CommandRemoveComponentFolder);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::controlLostFocus(QObject* control)
{
    if (control == ui_.TextProjectName || control == ui_.TextProjectRootFolderName || control == ui_.TextOutputFolder)
        RefreshControls();
    else if (control == ui_.ListInputFolders)
        folderListFocusOrClick(ui_.ListInputFolders, ui_.CommandRemoveInputFolder);
    else if (control == ui_.ListComponentPaths)
        folderListFocusOrClick(ui_.ListComponentPaths, ui_.CommandRemoveComponentFolder);
}

// Load and Save: the job file commands of the main window.
void MainForm::LoadJob()
{
    JobFileOutcome outcome{true, {}, {}};
    LoadJobDialog dialog(services_.programFolder, [this, &outcome](const QString& path) {
        ResetJob();
        outcome = LoadJobFile(job_, path, services_.programFolder, engineCodePage(services_.programFolder));
        RefreshControls();
    }, this);
    dialog.exec();
    if (!outcome.ok)
        services_.prompter->showError(this, appInfo_.AppTitle, outcome.error);
}

void MainForm::SaveJob()
{
    saveJobCommand(this, job_, appInfo_, engineCodePage(services_.programFolder), *services_.prompter,
                   windowSettingNames(this));
}

// Run: the main window hands its console, completion watch and job buttons to the run code in
// src/run. The watch brings the buttons back itself (see connectCommands).
namespace {
EngineRunWiring runWiring(MainForm& form)
{
    const Services& services = form.services();
    EngineRunWiring wiring;
    wiring.programFolder = services.programFolder;
    wiring.console = services.console;
    wiring.watch = &form.completionWatch();
    wiring.disableJobCommands = [&form] { form.DisableJobCommands(); };
    return wiring;
}
} // namespace

void MainForm::RunJob()
{
    // Run always writes the job file first, without asking; a file that cannot be written (or a
    // name that cannot name one) stops the run before anything is started.
    const JobFileOutcome saved =
        SaveJobFile(job_, appInfo_, engineCodePage(services_.programFolder), windowSettingNames(this));
    if (!saved.ok) {
        services_.prompter->showError(this, appInfo_.AppTitle, saved.error);
        return;
    }
    if (!services_.prompter->askOkCancel(this, appInfo_.AppTitle, RunQuestion(appInfo_.AppTitle)))
        return;
    // The engine reads the file just written, which keeps the letter case of an existing job file.
    StartEngineRun(runWiring(*this), saved.fileName);
}

// View Log.
void MainForm::ViewLog()
{
    LogViewerDialog dialog(logFilePath(), engineCodePage(services().programFolder), this);
    dialog.exec();
}

// View Output, the help file, About and Check for Updates.
void MainForm::ViewOutput()
{
    viewOutput(*services().shell, this, ui().TextOutputFolder->text());
}

void MainForm::OpenDocumentation()
{
    openDocumentation(*services().help, this, services().guide());
}

void MainForm::ShowAbout()
{
    AboutDialog about(appInfo(), *services().shell, this);
    about.exec();
}

void MainForm::CheckForUpdates()
{
    checkForUpdates(*services().shell, this, appInfo());
}

// The database commands beside ListDatabases.
namespace {
DatabaseCommandContext databaseContext(MainForm& form)
{
    DatabaseCommandContext context;
    context.databases = &form.job().databases();
    context.list = form.ui().ListDatabases;
    context.refresh = [&form] { form.RefreshControls(); };
    context.prompter = form.services().prompter;
    context.messageTitle = form.appInfo().AppTitle;
    context.owner = &form;
    return context;
}
} // namespace

void MainForm::AddDatabase()
{
    openDatabaseDialog(DatabaseDialogMode::Add, databaseContext(*this));
}

void MainForm::EditDatabase()
{
    openDatabaseDialog(DatabaseDialogMode::Edit, databaseContext(*this));
}

void MainForm::RemoveDatabase()
{
    removeSelectedDatabase(databaseContext(*this));
}

void MainForm::DatabaseListClicked()
{
    enableRemoveForSelection(ui_.ListDatabases, ui_.CommandRemoveDatabase);
}

// The three buttons that open the folder picker.
namespace {
void pick(MainForm& form, PickerMode mode)
{
    const PickerWiring wiring{form.services().drives, form.services().prompter, form.appInfo().AppTitle,
                              [&form] { form.RefreshControls(); }};
    pickFolder(mode, form.job(), wiring, &form);
}
} // namespace

void MainForm::AddInputFolder()
{
    pick(*this, PickerMode::InputFolder);
}

void MainForm::AddComponentFolder()
{
    pick(*this, PickerMode::ComponentFolder);
}

void MainForm::ChooseOutputFolder()
{
    pick(*this, PickerMode::OutputFolder);
}
