// The classic keyboard habits in every window: Return presses the focused button and no button is
// the default; Down in a list with nothing selected selects the first row.
#include "app/application.h"
#include "app/mainform.h"
#include "app/mainformui.h"
#include "databases/databasecontext.h"
#include "databases/databasedialog.h"
#include "job/appinfo.h"
#include "job/databaselist.h"
#include "job/jobsettings.h"
#include "jobfile/widgets/loadjobdialog.h"
#include "picker/folderpickerdialog.h"
#include "picker/pickermode.h"
#include "links/aboutdialog.h"
#include "logview/widgets/logviewerdialog.h"
#include "support/fakedrivesource.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"
#include "support/recordingshell.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// The window under test: the main window comes with its harness, any other window on its own.
struct OpenWindow {
    // When open() builds the main window, main holds its harness and dialog stays empty. For any
    // other window, dialog owns the widget and main stays null.
    std::unique_ptr<MainWindowHarness> main;
    std::unique_ptr<QWidget> dialog;

    // Returns the harness's form whenever a harness exists, so a MainForm row and a dialog row
    // reach their widgets the same way.
    QWidget* get() const { return main ? &main->form() : dialog.get(); }
    // Lets a test write w->findChild(...) on whichever window was opened, without first asking
    // which member is set.
    QWidget* operator->() const { return get(); }
};
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyVarnelLook(*qApp); }
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnInATextBoxPressesNothing_data();
    void returnInATextBoxPressesNothing();
    void downSelectsTheFirstRow_data();
    void downSelectsTheFirstRow();
    void removeSelectedAfterTabAndDownRemovesTheFirstDatabase();

private:
    // Maps a window's object name, as used in the data tables, to a freshly built window that is
    // shown and active.
    OpenWindow open(const QString& window);

    // Each data row shares this one temporary folder. It is the harness's program folder, the
    // folder the job files are written to, the picker's single drive and the place of the log
    // file.
    QTemporaryDir folder_;
    RecordingPrompter prompter_;
    RecordingShell shell_;
    FakeDriveSource drives_;
    // Together with databaseList_, this gives DatabaseDialog the list and the list widget its
    // command context points to.
    DatabaseList databases_;
    QListWidget databaseList_;
};

OpenWindow TestKeyboard::open(const QString& window)
{
    OpenWindow opened;
    // A reference to opened.dialog: each branch below that assigns w fills the dialog member that
    // get() falls back to.
    std::unique_ptr<QWidget>& w = opened.dialog;
    if (window == QLatin1String("MainForm")) {
        opened.main = std::make_unique<MainWindowHarness>(
            HarnessSetup{.programFolder = folder_.path(), .prompter = &prompter_});
    } else if (window == QLatin1String("FormAddDatabase")) {
        w = std::make_unique<DatabaseDialog>(DatabaseDialogMode::Add,
                                              DatabaseCommandContext{&databases_, &databaseList_, [] {}, &prompter_,
                                                                     QStringLiteral("Varnel"), nullptr});
    } else if (window == QLatin1String("FormLoadProject")) {
        // Writes three job files so the job selection list shows three rows.
        // downSelectsTheFirstRow checks that count is 3 before pressing Down.
        for (const char* name : {"Alpha.ini", "Beta.ini", "Gamma.ini"})
            writeBytes(folder_.filePath(QString::fromLatin1(name)), "[ProjectName] = X\r\n");
        w = std::make_unique<LoadJobDialog>(folder_.path(), [](const QString&) {});
    } else if (window == QLatin1String("frmFileManager")) {
        // One drive entry whose three fields are all the temporary folder, so the picker has
        // something to list.
        drives_.entries = {{folder_.path(), folder_.path(), folder_.path()}};
        w = std::make_unique<FolderPickerDialog>(PickerMode::InputFolder, &drives_);
    } else if (window == QLatin1String("frmViewLog")) {
        w = std::make_unique<LogViewerDialog>(folder_.filePath(QStringLiteral("none.log")), CodePage());
    } else if (window == QLatin1String("frmAbout")) {
        w = std::make_unique<AboutDialog>(InitialiseSettings(), shell_);
    }
    // The window must be shown and active before keys are sent, or the key clicks would not reach
    // the focused widget. A window that never becomes active only logs a warning and does not fail
    // the row.
    opened->show();
    opened->activateWindow();
    if (!QTest::qWaitForWindowActive(opened.get()))
        qWarning("window not active");
    return opened;
}

void TestKeyboard::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // The key column holds an int so both Qt::Key_Return and Qt::Key_Enter can be listed. The test
    // casts it back to Qt::Key.
    QTest::newRow("main window, New, Return") << "MainForm" << "CommandNewJob" << int(Qt::Key_Return);
    QTest::newRow("main window, Add New input folder, Enter") << "MainForm" << "CommandAddInputFolder" << int(Qt::Key_Enter);
    QTest::newRow("database dialog, Cancel") << "FormAddDatabase" << "CommandCancel" << int(Qt::Key_Return);
    QTest::newRow("database dialog, Add") << "FormAddDatabase" << "CommandAdd" << int(Qt::Key_Return);
    QTest::newRow("job selection, Cancel") << "FormLoadProject" << "CommandCancel" << int(Qt::Key_Return);
    QTest::newRow("folder picker, Cancel") << "frmFileManager" << "cmdCancel" << int(Qt::Key_Return);
    QTest::newRow("log viewer, Close") << "frmViewLog" << "btnClose" << int(Qt::Key_Return);
    QTest::newRow("About, OK") << "frmAbout" << "cmdOK" << int(Qt::Key_Enter);
}

void TestKeyboard::returnPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    const OpenWindow w = open(window);
    auto* target = w->findChild<QPushButton*>(button);
    QVERIFY(target);
    // Pressing this button opens a modal folder picker, and keyClick would not return while it is
    // open. The zero-delay timer fires once the modal's event loop runs and rejects the active
    // modal dialog, so the click can finish.
    if (button == QLatin1String("CommandAddInputFolder")) // opens the picker: close it again
        QTimer::singleShot(0, [] {
            if (auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                picker->reject();
        });
    // TabFocusReason gives the focus the way the Tab key would, which is the path a keyboard user
    // takes to the button.
    target->setFocus(Qt::TabFocusReason);
    // The spy is attached only after the focus has moved, so the test counts only clicks caused by
    // the key. It must see exactly one.
    QSignalSpy clicked(target, &QPushButton::clicked);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(clicked.count(), 1);
}

void TestKeyboard::returnInATextBoxPressesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("main window, project name") << "MainForm" << "TextProjectName";
    QTest::newRow("database dialog, name") << "FormAddDatabase" << "TextDatabaseName";
    QTest::newRow("database dialog, connection string") << "FormAddDatabase" << "TextConnectionString";
}

// Not even after another button had the focus: taking the focus must not make a button the default.
void TestKeyboard::returnInATextBoxPressesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    const OpenWindow w = open(window);
    const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    // Gives each enabled, visible button the focus in turn. If a button turned into the default
    // when it got the focus, the checks below would then catch it.
    for (QPushButton* b : buttons)
        if (b->isEnabled() && b->isVisible())
            b->setFocus(Qt::TabFocusReason);
    auto* text = w->findChild<QLineEdit*>(box);
    QVERIFY(text);
    text->setFocus(Qt::TabFocusReason);
    // QSignalSpy cannot be copied, so the spies are held through shared_ptr to be stored in a
    // QList. spies[i] belongs to buttons[i].
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QPushButton* b : buttons) {
        QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
        spies.append(std::make_shared<QSignalSpy>(b, &QPushButton::clicked));
    }
    QTest::keyClick(text, Qt::Key_Return);
    for (int i = 0; i < buttons.size(); ++i)
        QVERIFY2(spies[i]->isEmpty(), qPrintable(buttons[i]->objectName()));
    // The window must still be open: Return in the text box neither clicked a button nor accepted
    // or closed the window.
    QVERIFY(w->isVisible());
}

void TestKeyboard::downSelectsTheFirstRow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::newRow("databases") << "MainForm" << "ListDatabases";
    QTest::newRow("input folders") << "MainForm" << "ListInputFolders";
    QTest::newRow("component folders") << "MainForm" << "ListComponentPaths";
    QTest::newRow("job files") << "FormLoadProject" << "ListProjects";
}

void TestKeyboard::downSelectsTheFirstRow()
{
    QFETCH(QString, window);
    QFETCH(QString, list);
    const OpenWindow w = open(window);
    auto* view = w->findChild<QListWidget*>(list);
    QVERIFY(view);
    // qobject_cast gives null for the dialogs. Only the main window needs three databases, input
    // folders and component paths added, then RefreshControls to show them in its lists.
    if (auto* form = qobject_cast<MainForm*>(w.get())) {
        for (const char* n : {"A", "B", "C"}) {
            const QString name = QString::fromLatin1(n);
            form->job().databases().AddDatabase(name, QStringLiteral("SQL Server"), QString());
            form->job().appendToList(Field::InputFolder, QLatin1Char('/') + name);
            form->job().appendToList(Field::ComponentPath, QLatin1Char('/') + name);
        }
        form->RefreshControls();
    }
    QCOMPARE(view->count(), 3);
    // Starts from no selection at all. The first Down must then select row 0 and the second must
    // move the selection to row 1.
    view->clearSelection();
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectedItems(), QList<QListWidgetItem*>{view->item(0)});
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectedItems(), QList<QListWidgetItem*>{view->item(1)});
}

void TestKeyboard::removeSelectedAfterTabAndDownRemovesTheFirstDatabase()
{
    const OpenWindow w = open(QStringLiteral("MainForm"));
    auto* form = static_cast<MainForm*>(w.get());
    for (const char* n : {"Orders", "Stock", "Staff"})
        form->job().databases().AddDatabase(QString::fromLatin1(n), QStringLiteral("SQL Server"), QString());
    form->RefreshControls();
    // Starts on the display-methods combo so that one Tab has to land on the databases list, which
    // checks the tab order.
    form->ui().ComboDisplayMethods->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->ui().ComboDisplayMethods, Qt::Key_Tab); // on to the list
    QCOMPARE(QApplication::focusWidget(), form->ui().ListDatabases);
    QTest::keyClick(form->ui().ListDatabases, Qt::Key_Down);
    // Clicked with the mouse so the list keeps the selection made by Down. Removing "Orders", the
    // first row, leaves two databases with "Stock" first. Only the text's first five characters
    // are compared.
    QTest::mouseClick(form->ui().CommandRemoveDatabase, Qt::LeftButton);
    QCOMPARE(form->job().databases().count(), 2);
    QCOMPARE(form->ui().ListDatabases->item(0)->text().left(5), QStringLiteral("Stock"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
