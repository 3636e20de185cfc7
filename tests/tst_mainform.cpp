// The main window as a user meets it: layout, focus order, control states and the editing rules.
#include "app/application.h"
#include "app/mainform.h"
#include "app/programicon.h"
#include "run/completionwatch.h"
#include "support/captionfit.h"
#include "forms/layoutdump.h"
#include "support/controls.h"
#include "support/differences.h"
#include "support/layoutcheck.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Checks the main window as a user meets it. Each test gets a fresh MainWindowHarness from init,
// built over one program folder and one recording prompter that last the whole run, and cleanup
// destroys it, so no window state carries from one test to the next. Tests read widgets through
// ui() and the job model through form().job(). They either drive the widgets with simulated clicks
// and keys, or change the job directly and call RefreshControls, then compare enabled states,
// texts and job fields. Tests that need focus or real input first call showAndActivate.
class TestMainForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startUpState();
    void focusOrder();
    void captionsFitTheirControls();
    void framesHoldTheirControls();
    void everyControlHasAnAccessibleName();
    void projectNameKeepsSpacesUntilFocusLeaves();
    void viewLogFollowsTheLogFile();
    void emptyNameDisablesButMenuStillRuns();
    void htmlHelpFieldsGreyButKeepValues();
    void outputCouplingInTheWindow();
    void optionButtonsActAsPairs();
    void inputFolderRemoveRules();
    void componentFolderRemoveRules();
    void refreshClearsSelectionsAndDisablesRemoves();
    void jobCommandsDisableAndEnableInOrder();
    void newDuringARunStopsTheWatch();
    void newKeepsDatabasesAndGuess();
    void menuShortcutsWinOverTextBoxes_data();
    void menuShortcutsWinOverTextBoxes();
    void quitClosesTheWindow();
    void shownWindowsWriteWhereTheirControlsLie();
    void builtInIconIsItsDrawing();

private:
    MainForm& form() { return window_->form(); }
    MainFormUi& ui() { return window_->ui(); }
    void showAndActivate();
    void clickRow(QListWidget* list, int row);

    QTemporaryDir programFolder_;
    // The harness holds this prompter's address; declared before window_, it is destroyed after
    // it, so the window never outlives its prompter.
    RecordingPrompter prompter_;
    std::unique_ptr<MainWindowHarness> window_;
};

void TestMainForm::initTestCase()
{
    applyVarnelLook(*qApp);
}

void TestMainForm::init()
{
    // A new window for every test, so each one starts from the state that startUpState checks.
    window_ = std::make_unique<MainWindowHarness>(HarnessSetup{.programFolder = programFolder_.path(), .prompter = &prompter_});
}

void TestMainForm::cleanup()
{
    window_.reset();
}

void TestMainForm::showAndActivate()
{
    form().show();
    form().activateWindow();
    // A failed wait is recorded here but only returns from this helper; the calling test carries
    // on.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
}

void TestMainForm::clickRow(QListWidget* list, int row)
{
    // Clicks the centre of the row's rectangle on the viewport, which is where a list receives
    // mouse input; the row must exist and be visible.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void TestMainForm::startUpState()
{
    showAndActivate();
    QCOMPARE(form().windowTitle(), QStringLiteral("Varnel"));
    QCOMPARE(QApplication::focusWidget(), ui().TextProjectName);
    // The completion watch must not be ticking before any run starts.
    QVERIFY(!watchTimer(form().completionWatch())->isActive());

    QCOMPARE(ui().TextMustNotHave->text(), QStringLiteral("_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"));
    QCOMPARE(ui().TextHTMLHelpProg->text(), QStringLiteral("C:/Progra~1/HTMLHe~1/hhc.exe"));
    QCOMPARE(ui().ComboHTMLHelpDisplayType->currentText(), QStringLiteral("Folders"));
    QCOMPARE(ui().ComboHTMLHelpDisplayType->count(), 2);
    QCOMPARE(ui().ComboDisplayMethods->currentText(), QStringLiteral("All"));
    QCOMPARE(ui().ComboDisplayMethods->count(), 4);
    QVERIFY(ui().OptionASPNet->isChecked() && !ui().OptionWindows->isChecked());
    QVERIFY(ui().OptionHyperlinking->isChecked() && !ui().OptionColorCoding->isChecked());
    for (QCheckBox* ticked : {ui().CheckColorCoding, ui().CheckLineNumbering, ui().CheckUseXMLComments,
                              ui().CheckTextOutput, ui().CheckRTFOutput, ui().CheckXMLOutput})
        QVERIFY2(ticked->isChecked(), qPrintable(ticked->objectName()));
    for (QCheckBox* unticked : {ui().CheckDisplayParentFolderName, ui().CheckHTMLHelpOutput,
                                ui().CheckGuessStoredProcedureCalls})
        QVERIFY2(!unticked->isChecked(), qPrintable(unticked->objectName()));

    const QList<QWidget*> disabled = {ui().CommandSaveJob, ui().CommandRunJob, ui().CommandViewLog,
                                      ui().CommandViewOutput, ui().CommandRemoveInputFolder,
                                      ui().CommandEditDatabase, ui().CommandRemoveDatabase,
                                      ui().TextHTMLHelpProg, ui().ComboHTMLHelpDisplayType};
    // Every named control other than Qt's internal qt_ widgets must be enabled exactly when it is
    // absent from the list above, so a new named control either starts enabled or joins that list.
    for (QWidget* w : form().findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(w->isEnabled() == !disabled.contains(w), qPrintable(w->objectName()));
    }
}

void TestMainForm::focusOrder()
{
    const QStringList expected = {
        "TextProjectName", "TextProjectRootFolderName", "ListInputFolders", "CommandAddInputFolder",
        "CommandRemoveInputFolder", "ListComponentPaths", "CommandAddComponentFolder",
        "CommandRemoveComponentFolder", "TextOutputFolder", "CommandOutputFolder", "CheckHTMLHelpOutput",
        "CheckTextOutput", "TextMustNotHave", "TextHTMLHelpProg", "ComboHTMLHelpDisplayType",
        "ComboDisplayMethods", "ListDatabases", "CommandAddDatabase", "CommandEditDatabase",
        "CommandRemoveDatabase", "CheckColorCoding", "CheckLineNumbering", "CheckUseXMLComments",
        "OptionColorCoding", "OptionHyperlinking", "CommandNewJob", "CommandLoadJob", "CommandSaveJob",
        "CommandRunJob", "CommandViewLog", "CommandViewOutput", "CommandQuit", "OptionASPNet", "OptionWindows",
        "CheckGuessStoredProcedureCalls", "CheckDisplayParentFolderName", "CheckXMLOutput", "CheckRTFOutput"};
    QStringList chain;
    // Walks nextInFocusChain round from the project name, naming only widgets that accept Tab
    // focus; the chain also passes through widgets that do not, and those are skipped. The loop
    // ends back at the start, or once 200 names are gathered.
    QWidget* w = ui().TextProjectName;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != ui().TextProjectName && chain.size() < 200);
    COMPARE_LISTS(chain, expected);
}

void TestMainForm::captionsFitTheirControls()
{
    showAndActivate();
    const CaptionFit fit = checkCaptions(&form());
    COMPARE_LISTS(fit.misfits, QStringList{});
    QVERIFY(fit.checked >= 40); // every captioned control of the window was looked at
}

// Every control lies inside its frame, and the frames lie apart, as each band of frames grows with
// the controls placed in it. (Within a frame, the classic window's labels reach under their boxes.)
void TestMainForm::framesHoldTheirControls()
{
    showAndActivate();
    QStringList problems = layoutProblems(&form());
    // Overlaps are dropped unless both sides are frames: a problem reading "A overlaps B" is
    // removed, one reading "Frame2 overlaps Frame3" is kept and fails the test, and problems of
    // any other kind always stay.
    problems.removeIf([](const QString& problem) {
        const bool framesOverlap = problem.startsWith(QLatin1String("Frame")) && problem.contains(QLatin1String(" overlaps Frame"));
        return problem.contains(QLatin1String(" overlaps ")) && !framesOverlap;
    });
    COMPARE_LISTS(problems, QStringList{});
}

void TestMainForm::everyControlHasAnAccessibleName()
{
    for (QWidget* w : form().findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
    // Controls without a caption are named after their label, or their frame.
    const std::pair<QWidget*, const char*> names[] = {
        {ui().TextOutputFolder, "Output Folder"},   {ui().TextProjectRootFolderName, "Root Folder"},
        {ui().TextMustNotHave, "Ignore String"},    {ui().ComboDisplayMethods, "Display Methods"},
        {ui().ListDatabases, "Databases"},          {ui().CommandQuit, "Quit"},
    };
    for (const auto& [control, name] : names)
        QCOMPARE(control->accessibleName(), QString::fromLatin1(name));
}

void TestMainForm::projectNameKeepsSpacesUntilFocusLeaves()
{
    showAndActivate();
    // While focus stays in the box, typed spaces remain both in the box and in the job, and Save
    // stays off.
    QTest::keyClicks(ui().TextProjectName, QStringLiteral("My Web Shop"));
    QCOMPARE(ui().TextProjectName->text(), QStringLiteral("My Web Shop"));
    QCOMPARE(form().job().text(Field::ProjectName), QStringLiteral("My Web Shop"));
    QVERIFY(!ui().CommandSaveJob->isEnabled());

    // Leaving the box by Tab strips the spaces and refreshes the commands; View Log stays off
    // because no log file exists for the project.
    QTest::keyClick(ui().TextProjectName, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui().TextProjectRootFolderName);
    QCOMPARE(ui().TextProjectName->text(), QStringLiteral("MyWebShop"));
    QVERIFY(ui().CommandSaveJob->isEnabled());
    QVERIFY(ui().CommandRunJob->isEnabled());
    QVERIFY(ui().CommandViewOutput->isEnabled());
    QVERIFY(!ui().CommandViewLog->isEnabled());
}

void TestMainForm::viewLogFollowsTheLogFile()
{
    showAndActivate();
    QTemporaryDir output;
    QFile log(output.path() + QStringLiteral("/Shop.log"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();

    ui().TextProjectName->setText(QStringLiteral("Sh op"));
    // Once the typed path names the folder holding Shop.log, View Log turns on; the refresh has
    // also removed the space from Sh op, and the file name matches that spaceless name.
    QTest::keyClicks(ui().TextOutputFolder, output.path()); // each keystroke refreshes
    QVERIFY(ui().CommandViewLog->isEnabled());
    QCOMPARE(ui().TextProjectName->text(), QStringLiteral("Shop"));

    // Dropping the path's last character points at another folder with no Shop.log, so View Log
    // goes off while Save stays on.
    QTest::keyClick(ui().TextOutputFolder, Qt::Key_Backspace);
    QVERIFY(!ui().CommandViewLog->isEnabled());
    QVERIFY(ui().CommandSaveJob->isEnabled());
}

void TestMainForm::emptyNameDisablesButMenuStillRuns()
{
    showAndActivate();
    ui().TextProjectName->setText(QStringLiteral("Shop"));
    // A direct refresh first, so Run is known to be on before the name is cleared.
    form().RefreshControls();
    QVERIFY(ui().CommandRunJob->isEnabled());
    ui().TextProjectName->clear();
    // The Tab leaving the emptied box is what applies the empty-name rule.
    QTest::keyClick(ui().TextProjectName, Qt::Key_Tab);
    for (QPushButton* b : {ui().CommandSaveJob, ui().CommandRunJob, ui().CommandViewLog, ui().CommandViewOutput})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // The menu entries stay enabled although their buttons are off.
    for (QAction* a : {ui().MenuSave, ui().MenuRun, ui().MenuViewLog, ui().MenuViewOutput})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
}

void TestMainForm::htmlHelpFieldsGreyButKeepValues()
{
    showAndActivate();
    // Values set in the job reach the greyed boxes, which show them while disabled.
    form().job().setText(Field::HTMLHelpProg, QStringLiteral("/opt/hhc"));
    // Choice 1 is the second display type, shown as Books below; choice 0, Folders, is the
    // start-up value.
    form().job().setChoice(Field::HTMLHelpDisplayType, 1);
    QVERIFY(!ui().TextHTMLHelpProg->isEnabled());
    QCOMPARE(ui().TextHTMLHelpProg->text(), QStringLiteral("/opt/hhc"));
    // Ticking HTML Help output enables both fields without clearing what they held, and sets the
    // job's flag.
    QTest::mouseClick(ui().CheckHTMLHelpOutput, Qt::LeftButton);
    QVERIFY(ui().TextHTMLHelpProg->isEnabled());
    QVERIFY(ui().ComboHTMLHelpDisplayType->isEnabled());
    QCOMPARE(ui().ComboHTMLHelpDisplayType->currentText(), QStringLiteral("Books"));
    QVERIFY(form().job().flag(Field::HTMLHelpOutput));
}

void TestMainForm::outputCouplingInTheWindow()
{
    showAndActivate();
    // XML and RTF output are tied one way: clearing XML clears RTF, ticking RTF ticks XML again,
    // and clearing RTF leaves XML ticked.
    QTest::mouseClick(ui().CheckXMLOutput, Qt::LeftButton);
    QVERIFY(!ui().CheckXMLOutput->isChecked());
    QVERIFY(!ui().CheckRTFOutput->isChecked());
    QTest::mouseClick(ui().CheckRTFOutput, Qt::LeftButton);
    QVERIFY(ui().CheckXMLOutput->isChecked());
    QVERIFY(ui().CheckRTFOutput->isChecked());
    QTest::mouseClick(ui().CheckRTFOutput, Qt::LeftButton);
    QVERIFY(ui().CheckXMLOutput->isChecked());
    QVERIFY(!form().job().flag(Field::RTFOutput));
}

void TestMainForm::optionButtonsActAsPairs()
{
    showAndActivate();
    // The two project types behave as a pair of radio buttons, and choosing Windows stores WINDOWS
    // as the job's project type.
    QTest::mouseClick(ui().OptionWindows, Qt::LeftButton);
    QVERIFY(ui().OptionWindows->isChecked());
    QVERIFY(!ui().OptionASPNet->isChecked());
    QCOMPARE(form().job().choiceText(Field::ProjectType), QStringLiteral("WINDOWS"));
    QTest::mouseClick(ui().OptionWindows, Qt::LeftButton); // clicking the selected one keeps it
    QVERIFY(ui().OptionWindows->isChecked());

    // The colour and hyperlink options form a second pair, each mapped to its own job flag, and
    // the two flags are set opposite to each other.
    QTest::mouseClick(ui().OptionColorCoding, Qt::LeftButton);
    QVERIFY(ui().OptionColorCoding->isChecked());
    QVERIFY(!ui().OptionHyperlinking->isChecked());
    QVERIFY(form().job().flag(Field::ColorCodeInSourceCode));
    QVERIFY(!form().job().flag(Field::HyperlinkInSourceCode));
    QTest::mouseClick(ui().OptionColorCoding, Qt::LeftButton);
    QVERIFY(ui().OptionColorCoding->isChecked());
}

void TestMainForm::inputFolderRemoveRules()
{
    showAndActivate();
    JobSettings& job = form().job();
    // Duplicates are allowed, so the list holds /a, /b, /a.
    for (const char* f : {"/a", "/b", "/a"})
        job.appendToList(Field::InputFolder, QString::fromLatin1(f));
    form().RefreshControls();
    QListWidget* list = ui().ListInputFolders;
    QCOMPARE(list->count(), 3);
    // With lines present but none clicked, Remove still starts disabled.
    QVERIFY(!ui().CommandRemoveInputFolder->isEnabled());

    // Clicking /b in the middle enables Remove; removing it leaves both /a entries in order and
    // clears the selection.
    clickRow(list, 1);
    QVERIFY(ui().CommandRemoveInputFolder->isEnabled());
    QTest::mouseClick(ui().CommandRemoveInputFolder, Qt::LeftButton);
    QCOMPARE(job.list(Field::InputFolder), (QStringList{"/a", "/a"}));
    QVERIFY(list->selectedItems().isEmpty());

    // No line selected: nothing removed, the button stays enabled while lines remain.
    QTest::mouseClick(ui().CommandRemoveInputFolder, Qt::LeftButton);
    QCOMPARE(list->count(), 2);
    QVERIFY(ui().CommandRemoveInputFolder->isEnabled());

    // The focus leaving the list enables the button too.
    form().RefreshControls();
    // RefreshControls has just turned Remove off, so it is focus moving from the list to the
    // output folder box that turns it on again.
    list->setFocus(Qt::TabFocusReason);
    ui().TextOutputFolder->setFocus(Qt::TabFocusReason);
    QVERIFY(ui().CommandRemoveInputFolder->isEnabled());

    // Two rounds of click-then-remove on the first row empty the list, and an empty list leaves
    // Remove disabled.
    for (int i = 0; i < 2; ++i) {
        clickRow(list, 0);
        QTest::mouseClick(ui().CommandRemoveInputFolder, Qt::LeftButton);
    }
    QCOMPARE(list->count(), 0);
    QVERIFY(!ui().CommandRemoveInputFolder->isEnabled());
}

void TestMainForm::componentFolderRemoveRules()
{
    showAndActivate();
    // Unlike the input folder button, Remove for component folders starts enabled; a click with
    // nothing to remove turns it off.
    QVERIFY(ui().CommandRemoveComponentFolder->isEnabled());
    QTest::mouseClick(ui().CommandRemoveComponentFolder, Qt::LeftButton);
    QVERIFY(!ui().CommandRemoveComponentFolder->isEnabled());

    // Folders added later can be removed again after a click in the list.
    form().job().appendToList(Field::ComponentPath, QStringLiteral("/lib"));
    form().RefreshControls();
    QVERIFY(!ui().CommandRemoveComponentFolder->isEnabled()); // untouched by RefreshControls
    // Only a click in the list turns it back on.
    clickRow(ui().ListComponentPaths, 0);
    QVERIFY(ui().CommandRemoveComponentFolder->isEnabled());
    QTest::mouseClick(ui().CommandRemoveComponentFolder, Qt::LeftButton);
    QVERIFY(form().job().list(Field::ComponentPath).isEmpty());
    QVERIFY(!ui().CommandRemoveComponentFolder->isEnabled());
}

void TestMainForm::refreshClearsSelectionsAndDisablesRemoves()
{
    showAndActivate();
    form().job().appendToList(Field::InputFolder, QStringLiteral("/a"));
    // The database with no name is not shown, so two rows remain; Stock, added with no type, reads
    // Stock followed by a dash and nothing after it.
    form().job().databases().AddDatabase(QStringLiteral("Orders"), QStringLiteral("SQL Server"), QString());
    form().job().databases().AddDatabase(QString(), QStringLiteral("SQL Server"), QString());
    form().job().databases().AddDatabase(QStringLiteral("Stock"), QString(), QString());
    form().RefreshControls();
    QCOMPARE(ui().ListDatabases->count(), 2);
    QCOMPARE(ui().ListDatabases->item(1)->text(), QStringLiteral("Stock - "));
    // Edit Selected is on without a selection, while Remove Selected waits for one.
    QVERIFY(ui().CommandEditDatabase->isEnabled());
    QVERIFY(!ui().CommandRemoveDatabase->isEnabled());

    clickRow(ui().ListInputFolders, 0);
    // Selects the second database row without a mouse click.
    ui().ListDatabases->setCurrentRow(1);
    QVERIFY(ui().CommandRemoveInputFolder->isEnabled());

    // A keystroke in the output folder box refreshes the window: both lists lose their selection
    // and both Remove buttons go off, while Edit stays on.
    QTest::keyClick(ui().TextOutputFolder, Qt::Key_X);
    QVERIFY(!ui().CommandRemoveInputFolder->isEnabled());
    QVERIFY(ui().ListDatabases->selectedItems().isEmpty());
    QVERIFY(!ui().CommandRemoveDatabase->isEnabled());
    QVERIFY(ui().CommandEditDatabase->isEnabled());
}

void TestMainForm::jobCommandsDisableAndEnableInOrder()
{
    // The seven job commands that DisableJobCommands and EnableJobCommands switch together.
    const QList<QPushButton*> seven = {ui().CommandRunJob, ui().CommandLoadJob, ui().CommandViewLog, ui().CommandQuit,
                                       ui().CommandViewOutput, ui().CommandNewJob, ui().CommandSaveJob};
    // Disabling leaves the menu entries and the database commands alone.
    form().DisableJobCommands();
    for (QPushButton* b : seven)
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(ui().MenuNew->isEnabled());
    QVERIFY(ui().CommandAddDatabase->isEnabled());

    form().EnableJobCommands(); // whatever the name and the log
    for (QPushButton* b : seven)
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // A refresh then applies the usual rules again: with no project name Save and View Log go off,
    // while Quit stays on.
    form().RefreshControls();
    QVERIFY(!ui().CommandViewLog->isEnabled());
    QVERIFY(!ui().CommandSaveJob->isEnabled());
    QVERIFY(ui().CommandQuit->isEnabled());
}

void TestMainForm::newDuringARunStopsTheWatch()
{
    form().DisableJobCommands();
    // Starting the watch's timer by hand stands for a run in progress; the window is never shown
    // here.
    watchTimer(form().completionWatch())->start(12000);
    form().job().setText(Field::ProjectName, QStringLiteral("Shop"));
    // New clears the job and stops the watch, but leaves New, Load and Quit as DisableJobCommands
    // left them.
    ui().MenuNew->trigger();
    QVERIFY(!watchTimer(form().completionWatch())->isActive());
    QCOMPARE(ui().TextProjectName->text(), QString());
    for (QPushButton* b : {ui().CommandNewJob, ui().CommandLoadJob, ui().CommandQuit})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
}

void TestMainForm::newKeepsDatabasesAndGuess()
{
    showAndActivate();
    // Ticking the guess option, then adding three databases and filling name and output folder,
    // sets up what New must clear and what it must keep.
    QTest::mouseClick(ui().CheckGuessStoredProcedureCalls, Qt::LeftButton);
    for (const char* n : {"A", "B", "C"})
        form().job().databases().AddDatabase(QString::fromLatin1(n), QStringLiteral("SQL Server"), QString());
    ui().TextProjectName->setText(QStringLiteral("Shop"));
    ui().TextOutputFolder->setText(QStringLiteral("/out"));
    QTest::mouseClick(ui().CommandNewJob, Qt::LeftButton);
    QCOMPARE(ui().TextOutputFolder->text(), QString());
    QVERIFY(ui().CheckGuessStoredProcedureCalls->isChecked());
    QCOMPARE(ui().ListDatabases->count(), 3);
    for (QPushButton* b : {ui().CommandSaveJob, ui().CommandRunJob, ui().CommandViewLog, ui().CommandViewOutput})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
}

void TestMainForm::menuShortcutsWinOverTextBoxes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    // Each row names a menu action by its objectName and the key sequence that must reach it even
    // from a text box.
    QTest::newRow("About") << "MenuAbout" << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("Save") << "MenuSave" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Run") << "MenuRun" << QKeySequence(Qt::Key_F5);
    QTest::newRow("Load") << "MenuLoad" << QKeySequence(Qt::CTRL | Qt::Key_L);
    QTest::newRow("View Log") << "MenuViewLog" << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("View Output") << "MenuViewOutput" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("New") << "MenuNew" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Documentation") << "MenuDocumentation" << QKeySequence(Qt::CTRL | Qt::Key_H);
    QTest::newRow("Quit") << "MenuQuit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void TestMainForm::menuShortcutsWinOverTextBoxes()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    showAndActivate();
    auto* item = form().findChild<QAction*>(action);
    QVERIFY(item);
    // Only the routing of the key is under test here, not the command behind it.
    disconnect(item, &QAction::triggered, &form(), nullptr);
    QSignalSpy triggered(item, &QAction::triggered);

    ui().TextProjectName->setText(QStringLiteral("Shop"));
    // Text in the focused box gives Ctrl+A something to select if the box, not the menu, took the
    // key.
    ui().TextProjectName->setFocus();
    QTest::keySequence(ui().TextProjectName, keys);
    QCOMPARE(triggered.count(), 1);
    // For Ctrl+A this proves the box's own select-all did not run.
    QVERIFY(!ui().TextProjectName->hasSelectedText());
}

void TestMainForm::quitClosesTheWindow()
{
    showAndActivate();
    QTest::mouseClick(ui().CommandQuit, Qt::LeftButton);
    // Quit hides the window; the test checks visibility, not that the program ends.
    QVERIFY(!form().isVisible());
}

namespace {
// The rectangles of a window's controls as the program wrote them when the window was shown.
QJsonObject writtenControls(const QTemporaryDir& folder, const char* window, QJsonArray* client = nullptr)
{
    QFile file(folder.filePath(QString::fromLatin1(window) + QStringLiteral(".json")));
    // A missing or unreadable file gives an empty object, so the comparisons that follow fail on
    // absent keys instead of crashing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject layout = QJsonDocument::fromJson(file.readAll()).object();
    // The client size is copied out only when the caller asks for it.
    if (client)
        *client = layout.value(QStringLiteral("client")).toArray();
    return layout.value(QStringLiteral("controls")).toObject();
}
} // namespace

// The wine journey clicks where these files say: in pixels from the window's client area, a frame's
// place and its control's place added (twips from the layout, 15 to the pixel). The client area is as
// high as its frames make it (a frame grows with its controls), and Job Manager's band is its last.
void TestMainForm::shownWindowsWriteWhereTheirControlsLie()
{
    QTemporaryDir folder;
    // The layout writer lives only as long as this test, owned by the unique_ptr; it writes one
    // JSON file per window into the temporary folder as each window is shown.
    const std::unique_ptr<QObject> writer(writeWindowLayoutsWhenShown(*qApp, folder.path()));
    showAndActivate();
    QJsonArray client;
    const QJsonObject main = writtenControls(folder, "MainForm", &client);
    const int height = form().centralWidget()->height();
    // The client array is width then height; the width is fixed at 579 pixels, while the height is
    // whatever the central widget has grown to.
    QCOMPARE(client, (QJsonArray{579, height}));
    QCOMPARE(main.value(QStringLiteral("TextProjectName")).toArray(), (QJsonArray{88, 24, 481, 25}));
    // Quit sits 37 pixels above the client area's bottom: with a height of 400 its top is at 363
    // and, 25 high, it ends 12 pixels above the edge.
    QCOMPARE(main.value(QStringLiteral("CommandQuit")).toArray(), (QJsonArray{496, height - 37, 73, 25}));
    QCOMPARE(main.value(QStringLiteral("CommandRemoveInputFolder")).toArray(), (QJsonArray{464, 120, 105, 25}));

    // LoadJob opens a modal dialog; driveModal runs the second lambda while it is open, by which
    // time its layout file has been written.
    driveModal([this] { form().LoadJob(); }, [&folder](QDialog*) {
        const QJsonObject dialog = writtenControls(folder, "FormLoadProject");
        QCOMPARE(dialog.value(QStringLiteral("ListProjects")).toArray(), (QJsonArray{8, 8, 297, 173}));
        QCOMPARE(dialog.value(QStringLiteral("CommandOK")).toArray(), (QJsonArray{152, 184, 73, 25}));
    });
}

// The sizes built into the program as pixels are the drawing's own, byte for byte, and both icons
// hold the sizes they promise.
void TestMainForm::builtInIconIsItsDrawing()
{
    for (const BuiltInIconImage& built : kBuiltInIconImages) {
        // The resource drawing is converted to the same ARGB32 format the built-in pixels are read
        // in, so the equality compares pixel values.
        const QImage drawn = QImage(QStringLiteral(":/varnel-%1.png").arg(built.size)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), QSize(built.size, built.size));
        QVERIFY2(QImage(built.pixels, built.size, built.size, QImage::Format_ARGB32) == drawn,
                 qPrintable(QStringLiteral("%1 px").arg(built.size)));
    }
    // Order matters in these list comparisons: the taskbar icon holds 16 to 48 pixels, and the
    // full icon holds the same sizes followed by 256.
    const QList<QSize> taskbar{{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    QCOMPARE(taskbarProgramIcon().availableSizes(), taskbar);
    const QList<QSize> every = taskbar + QList<QSize>{QSize(256, 256)};
    QCOMPARE(programIcon().availableSizes(), every);
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
