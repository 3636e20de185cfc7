#include "app/mainform.h"

#include "forms/formlayout.h"
#include "results/logviewer_content.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {
template <typename T>
T* control(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Settings whose change runs RefreshControls, as a user's edit of their control does. The project
// name waits for its box to lose the focus; the lists and drop-downs run nothing.
bool refreshesOnChange(Field f)
{
    switch (f) {
    case Field::ProjectName:
    case Field::InputFolder:
    case Field::ComponentPath:
    case Field::HTMLHelpDisplayType:
    case Field::DisplayMethods:
        return false;
    default:
        return true;
    }
}
} // namespace

MainForm::MainForm(const Services& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("MainForm"));
    buildMainFormUi(this, ui_);
    timerTWU_ = new QTimer(this);
    timerTWU_->setObjectName(QStringLiteral("TimerTWU"));
    timerTWU_->setInterval(services_.watchFirstIntervalMs);

    bindJobToControls();
    connectCommands();

    // Start-up: constants, defaults, control states.
    appInfo_ = InitialiseSettings();
    ui_.MenuUpdateCheck->setEnabled(true);
    ui_.MenuUpdateCheck->setVisible(true);
    setWindowTitle(appInfo_.AppTitle);
    ResetJob();
    RefreshControls();

    resize(twips(8685), twips(8715) + menuBar()->sizeHint().height());
    centreWindow(this);
    ui_.TextProjectName->setFocus();
    qApp->installEventFilter(this);
}

MainForm::~MainForm() = default;

void MainForm::bindJobToControls()
{
    for (const FieldInfo& info : allFields()) {
        const Field f = info.field;
        const char* name = info.controls[0];
        for (const char* controlName : info.controls)
            fieldControls_[size_t(f)].append(control<QWidget>(this, controlName));
        switch (info.kind) {
        case FieldKind::Text:
        case FieldKind::Folder:
            connect(control<QLineEdit>(this, name), &QLineEdit::textChanged, this,
                    [this, f](const QString& text) { job_.setText(f, text); });
            break;
        case FieldKind::FolderList:
            break; // changed only through commands
        case FieldKind::FlagYes:
        case FieldKind::FlagNo:
            connect(control<QCheckBox>(this, name), &QCheckBox::clicked, this,
                    [this, f](bool on) { job_.setFlag(f, on); });
            break;
        case FieldKind::SourceOption:
            // A click can only select an option; clicking the selected one leaves it selected.
            connect(control<QRadioButton>(this, name), &QRadioButton::clicked, this, [this, f] {
                job_.setFlag(f, true);
                showFieldInControls(f);
            });
            break;
        case FieldKind::Choice:
            if (info.controls.size() == 1) {
                auto* combo = control<QComboBox>(this, name);
                for (const char* word : info.words)
                    combo->addItem(QString::fromLatin1(word));
                connect(combo, &QComboBox::currentIndexChanged, this, [this, f](int i) { job_.setChoice(f, i); });
            } else {
                for (size_t i = 0; i < info.controls.size(); ++i) {
                    connect(control<QRadioButton>(this, info.controls[i]), &QRadioButton::clicked, this, [this, f, i] {
                        job_.setChoice(f, int(i));
                        showFieldInControls(f);
                    });
                }
            }
            break;
        }
        showFieldInControls(f);
    }
    connect(&job_, &JobSettings::changed, this, [this](Field f) {
        showFieldInControls(f);
        if (refreshesOnChange(f))
            RefreshControls();
    });
}

void MainForm::showFieldInControls(Field f)
{
    const FieldInfo& info = fieldInfo(f);
    const QList<QWidget*>& controls = fieldControls_[size_t(f)];
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        if (auto* edit = static_cast<QLineEdit*>(controls[0]); edit->text() != job_.text(f))
            edit->setText(job_.text(f));
        break;
    case FieldKind::FolderList: {
        auto* list = static_cast<QListWidget*>(controls[0]);
        const QSignalBlocker quiet(list); // a rebuilt list is not a click in it
        list->clear();
        list->addItems(job_.list(f));
        break;
    }
    case FieldKind::FlagYes:
    case FieldKind::FlagNo:
    case FieldKind::SourceOption:
        static_cast<QAbstractButton*>(controls[0])->setChecked(job_.flag(f));
        break;
    case FieldKind::Choice:
        if (auto* combo = qobject_cast<QComboBox*>(controls[0])) {
            combo->setCurrentIndex(job_.choice(f));
        } else {
            for (qsizetype i = 0; i < controls.size(); ++i)
                static_cast<QAbstractButton*>(controls[i])->setChecked(job_.choice(f) == int(i));
        }
        break;
    }
}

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

    connect(&job_, &JobSettings::completionWatchStopRequested, timerTWU_, &QTimer::stop);
    connect(timerTWU_, &QTimer::timeout, this, &MainForm::WatchTick);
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

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Menu shortcuts win over a text box's own keys (Ctrl+A is ours, not "select all").
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : findChildren<QAction*>()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
        break;
    }
    case QEvent::FocusOut: {
        // Only a move to another control of this window counts as losing the focus: not opening a
        // menu, a message box or another program.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason)
            break;
        if (watched == ui_.TextProjectName || watched == ui_.TextProjectRootFolderName
            || watched == ui_.TextOutputFolder)
            RefreshControls();
        else if (watched == ui_.ListInputFolders)
            folderListFocusOrClick(ui_.ListInputFolders, ui_.CommandRemoveInputFolder);
        else if (watched == ui_.ListComponentPaths)
            folderListFocusOrClick(ui_.ListComponentPaths, ui_.CommandRemoveComponentFolder);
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
