// Load: listing the stored jobs and the "Select A Project" dialog, driven through the main window.
#include "support/controls.h"
#include "support/differences.h"
#include "support/filebytes.h"
#include "app/application.h"
#include "app/mainform.h"
#include "jobfile/widgets/loadjobdialog.h"
#include "jobfile/joblisting.h"
#include "support/captionfit.h"
#include "support/jobdescription.h"
#include "support/modaldriver.h"
#include "support/mouseinput.h"
#include "support/mainwindowharness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// The texts of the list's items in display order, so they can be compared with the listing's
// order.
QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

// Requires exactly one row with that exact text. It is clicked at its centre inside the viewport,
// where the items are drawn, so selection happens as it would for a user.
void clickRow(QListWidget* list, const QString& row)
{
    const QList<QListWidgetItem*> found = list->findItems(row, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// A program folder with awkwardly named files, and a main window that lists it.
struct Fixture {
    // Its program folder is the folder both the listing and Load read.
    MainWindowHarness window;

    Fixture()
    {
        const QDir d(window.folders().program());
        // inner.ini inside this subfolder must not be listed: only the top level of the folder
        // counts.
        d.mkpath(QStringLiteral("sub"));
        // A folder whose name ends in .ini must not be offered as a job.
        d.mkpath(QStringLiteral("folder.ini"));
        // Holds a relative input folder "src" and an absolute "C:\Lib", separated by "|", plus one
        // database. The replacement test relies on these values.
        writeBytes(d.filePath("MYJOB.INI"), "[ProjectName] = Big Job\r\n[InputFolder] = src|C:\\Lib\r\n"
                                            "[Database] = Shop\r\n[DSN] = Server=.\r\n");
        // Only the last ".ini" is dropped, so the row reads "a.ini".
        writeBytes(d.filePath("a.ini.ini"), "[ProjectName] = Inner\r\n");
        // With no key this program knows, the file is still listed, and loading it gives an empty
        // project name.
        writeBytes(d.filePath("Plain.ini"), "#nothing this program knows\r\n");
        // A lower-case key and lines ending in LF alone. The row keeps the space as "my job".
        writeBytes(d.filePath("My Job.ini"), "[projectname] = Spaced\n");
        writeBytes(d.filePath(".hidden.ini"), "[ProjectName] = Hidden\r\n");
        // None of these may be listed: the default configuration file, names that are only an
        // extension, other extensions, a name with no dot, and a file in a subfolder.
        for (const char* unlisted : {"DefaultConfiguration.INI", ".ini", ".INI", "report.INI.txt", "notes.ini.bak",
                                     "ini", "sub/inner.ini"})
            writeBytes(d.filePath(QString::fromLatin1(unlisted)), "[ProjectName] = Unlisted\r\n");
#ifdef Q_OS_UNIX
        // Not a stored job: offered, it would hang Load waiting for a writer.
        if (mkfifo(QFile::encodeName(d.filePath(QStringLiteral("pipe.ini"))).constData(), 0600) != 0)
            qFatal("cannot make a FIFO");
#endif
    }
};
} // namespace

// Tests of the job listing and of the "Select A Project" dialog, most of them opened through the
// main window's LoadJob.
class TestJobFileLoadDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsOnlyJobFiles();
    void dialogLayoutAndOkState();
    void okLoadsTheChosenFile_data();
    void okLoadsTheChosenFile();
    void okReplacesTheJob();
    void returnLoadsAndADoubleClickOnlySelects_data();
    void returnLoadsAndADoubleClickOnlySelects();
    void cancelAndCloseBoxChangeNothing_data();
    void cancelAndCloseBoxChangeNothing();
    void fileGoneBeforeOkIsReported();
    void emptyFolderListsNothing();
};

void TestJobFileLoadDialog::listsOnlyJobFiles()
{
    Fixture f;
    QStringList pairs;
    // Each row is the file name in lower case without its final ".ini".
    for (const ListedJob& job : jobFilesIn(f.window.folders().program()))
        pairs.append(job.row + QStringLiteral(" <- ") + job.fileName);
    // Sorted, because the set of rows is checked here. The order is checked against the list
    // widget below.
    pairs.sort();
    QCOMPARE(pairs, (QStringList{".hidden <- .hidden.ini", "a.ini <- a.ini.ini", "my job <- My Job.ini",
                                 "myjob <- MYJOB.INI", "plain <- Plain.ini"}));

    QListWidget list;
    // A stale item added first: the comparison below shows ListJobFiles clears the list and then
    // follows jobFilesIn's order.
    list.addItem(QStringLiteral("left over"));
    ListJobFiles(&list, f.window.folders().program());
    QStringList expectedOrder;
    for (const ListedJob& job : jobFilesIn(f.window.folders().program()))
        expectedOrder.append(job.row);
    QCOMPARE(rowsOf(&list), expectedOrder);
}

void TestJobFileLoadDialog::dialogLayoutAndOkState()
{
    Fixture f;
    const ModalOutcome outcome = driveModal([&] { f.window->LoadJob(); }, [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("FormLoadProject"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select A Project"));
        // Every caption in the dialog fits its control.
        COMPARE_LISTS(captionsThatDoNotFit(dialog), QStringList{});
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListProjects"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"));
        QVERIFY(list && ok && dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel")));
        // The five job files of the fixture.
        QCOMPARE(list->count(), 5);
        // No row is selected when the dialog opens, so OK starts disabled.
        QVERIFY(!ok->isEnabled());
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(ok->isEnabled());
        // OK follows the selection: clearing it disables OK again.
        list->clearSelection();
        QVERIFY(!ok->isEnabled());
        clickRow(list, QStringLiteral("plain"));
        QVERIFY(ok->isEnabled());
        // A double click only selects.
        const QRect row = list->visualItemRect(list->findItems(QStringLiteral("myjob"), Qt::MatchExactly).first());
        doubleClick(list->viewport(), row.center());
        // The dialog is still shown after the double click, with the clicked row selected.
        QVERIFY(dialog->isVisible());
        QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("myjob"));
    });
    QVERIFY(outcome.shown);
    // Neither OK nor Cancel was used, so the dialog stayed open and the window's job is untouched.
    QVERIFY(outcome.leftOpen);
    QCOMPARE(f.window->job().text(Field::ProjectName), QString());
}

void TestJobFileLoadDialog::okLoadsTheChosenFile_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("projectName");
    // MYJOB.INI stores "Big Job", but the loaded name has no space.
    QTest::newRow("name in capitals") << "myjob" << "BigJob";
    QTest::newRow("inner .ini kept") << "a.ini" << "Inner";
    QTest::newRow("hidden file") << ".hidden" << "Hidden";
    QTest::newRow("name with a space, LF lines") << "my job" << "Spaced";
    QTest::newRow("no recognised key") << "plain" << "";
}

void TestJobFileLoadDialog::okLoadsTheChosenFile()
{
    QFETCH(QString, row);
    QFETCH(QString, projectName);
    Fixture f;
    const ModalOutcome outcome = driveModal([&] { f.window->LoadJob(); }, [&](QDialog* dialog) {
        clickRow(dialog->findChild<QListWidget*>(QStringLiteral("ListProjects")), row);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
    QCOMPARE(f.window->job().text(Field::ProjectName), projectName);
    QCOMPARE(f.window->ui().TextProjectName->text(), projectName);
    // Save is enabled only when the loaded project has a name, so it is disabled after "plain".
    QCOMPARE(f.window->ui().CommandSaveJob->isEnabled(), !projectName.isEmpty());
    QVERIFY(f.window.prompter.errors.isEmpty());
}

void TestJobFileLoadDialog::okReplacesTheJob()
{
    Fixture f;
    JobSettings& job = f.window->job();
    // Values that MYJOB.INI does not set. After loading, none of them may survive.
    job.setText(Field::MustNotHave, QStringLiteral("changed"));
    job.setFlag(Field::GuessStoredProcedureCalls, true);
    job.setList(Field::ComponentPath, {QStringLiteral("C:\\Old")});
    job.databases().AddDatabase(QStringLiteral("Old"), QString(), QString());
    driveModal([&] { f.window->LoadJob(); }, [&](QDialog* dialog) {
        clickRow(dialog->findChild<QListWidget*>(QStringLiteral("ListProjects")), QStringLiteral("myjob"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    });
    // MustNotHave is missing from the file, so it takes this value instead of the "changed" set
    // before.
    QCOMPARE(job.text(Field::MustNotHave), QStringLiteral("_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"));
    QVERIFY(job.flag(Field::GuessStoredProcedureCalls));
    // The relative "src" is resolved against the program folder with the native separator.
    // "C:\Lib" is kept as written.
    QCOMPARE(job.list(Field::InputFolder), (QStringList{f.window.folders().program() + QDir::separator() + QStringLiteral("src"),
                                                         QStringLiteral("C:\\Lib")}));
    // The component path is not in the file, so the "C:\Old" set before is gone.
    QVERIFY(job.list(Field::ComponentPath).isEmpty());
    // The database "Old" added before is replaced by the file's single database.
    QCOMPARE(describeSetting(job, QStringLiteral("Databases")), QStringLiteral("Shop,,Server=."));
    QCOMPARE(rowsOf(f.window->ui().ListInputFolders), job.list(Field::InputFolder));
    // The window's list boxes show the loaded folders and database.
    QCOMPARE(rowsOf(f.window->ui().ListDatabases), QStringList{QStringLiteral("Shop - ")});
}

void TestJobFileLoadDialog::returnLoadsAndADoubleClickOnlySelects_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QString>("projectName"); // empty: nothing loaded, the dialog stays open
    QTest::newRow("Return on the selected row") << "Return" << true << "Inner";
    QTest::newRow("keypad Enter on the selected row") << "Enter" << true << "Inner";
    // Return with nothing selected loads nothing and leaves the dialog open.
    QTest::newRow("Return with no row selected") << "Return" << false << "";
    // A stray double click must not replace the current job.
    QTest::newRow("double click") << "double click" << false << "";
    // Even on the selected row, a double click leaves the current job in place.
    QTest::newRow("double click on the selected row") << "double click" << true << "";
}

void TestJobFileLoadDialog::returnLoadsAndADoubleClickOnlySelects()
{
    QFETCH(QString, action);
    QFETCH(bool, selectFirst);
    QFETCH(QString, projectName);
    Fixture f;
    // A known name, so that a job left unchanged can be told apart from one that was loaded.
    f.window->ui().TextProjectName->setText(QStringLiteral("Current"));
    const ModalOutcome outcome = driveModal([&] { f.window->LoadJob(); }, [&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListProjects"));
        // Keys go to the list only when it has focus.
        list->setFocus();
        if (selectFirst)
            clickRow(list, QStringLiteral("a.ini"));
        // The row's rectangle is found whether or not it was selected first.
        const QRect row = list->visualItemRect(list->findItems(QStringLiteral("a.ini"), Qt::MatchExactly).first());
        if (action == QLatin1String("double click")) {
            doubleClick(list->viewport(), row.center());
            QCOMPARE(list->selectedItems().size(), 1);
            QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("a.ini"));
        } else
            QTest::keyClick(list, action == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Enter,
                            action == QLatin1String("Enter") ? Qt::KeypadModifier : Qt::NoModifier);
    });
    QVERIFY(outcome.shown);
    // The dialog stays open exactly when nothing was loaded.
    QCOMPARE(outcome.leftOpen, projectName.isEmpty());
    QCOMPARE(f.window->job().text(Field::ProjectName), projectName.isEmpty() ? QStringLiteral("Current") : projectName);
    QVERIFY(f.window.prompter.errors.isEmpty());
}

void TestJobFileLoadDialog::cancelAndCloseBoxChangeNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestJobFileLoadDialog::cancelAndCloseBoxChangeNothing()
{
    QFETCH(bool, closeBox);
    Fixture f;
    f.window->ui().TextProjectName->setText(QStringLiteral("Current"));
    f.window->job().databases().AddDatabase(QStringLiteral("Db"), QString(), QString());
    // The snapshot includes a database, so any change to the job's settings would show.
    const QStringList before = describeJob(f.window->job());
    const ModalOutcome outcome = driveModal([&] { f.window->LoadJob(); }, [&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListProjects"));
        clickRow(list, QStringLiteral("myjob"));
        // QWidget::close is the same path as the window's close box.
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel")), Qt::LeftButton);
    });
    QVERIFY(!outcome.leftOpen);
    // A row was selected, yet the job is unchanged.
    QCOMPARE(describeJob(f.window->job()), before);
}

void TestJobFileLoadDialog::fileGoneBeforeOkIsReported()
{
    Fixture f;
    f.window->ui().TextProjectName->setText(QStringLiteral("Current"));
    driveModal([&] { f.window->LoadJob(); }, [&](QDialog* dialog) {
        clickRow(dialog->findChild<QListWidget*>(QStringLiteral("ListProjects")), QStringLiteral("a.ini"));
        // The file is removed after its row is chosen and before OK is clicked.
        QVERIFY(QFile::remove(f.window.folders().programFile(QStringLiteral("a.ini.ini"))));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
    });
    // One error is reported, under the program's title.
    QCOMPARE(f.window.prompter.errorTitles, QStringList{QStringLiteral("Varnel")});
    // The message names the file that could not be read.
    QVERIFY2(f.window.prompter.errors.first().contains(QStringLiteral("a.ini.ini")), qPrintable(f.window.prompter.errors.first()));
    // The job ends equal to a freshly reset job, so the earlier "Current" is not kept.
    JobSettings reset;
    reset.ResetJob();
    QCOMPARE(describeJob(f.window->job()), describeJob(reset));
}

void TestJobFileLoadDialog::emptyFolderListsNothing()
{
    QTemporaryDir dir;
    bool loaded = false;
    // The dialog is built directly on an empty folder. The callback records whether it would have
    // loaded anything.
    LoadJobDialog dialog(dir.path(), [&](const QString&) { loaded = true; });
    dialog.show();
    QCOMPARE(control<QListWidget>(&dialog, "ListProjects")->count(), 0);
    QVERIFY(!control<QPushButton>(&dialog, "CommandOK")->isEnabled());
    // Down in an empty list selects nothing, so OK stays disabled.
    QTest::keyClick(control<QListWidget>(&dialog, "ListProjects"), Qt::Key_Down);
    QVERIFY(!control<QPushButton>(&dialog, "CommandOK")->isEnabled());
    QVERIFY(!loaded);
}

int main(int argc, char* argv[])
{
    // A QApplication is needed because the tests create widgets. applyVarnelLook is applied before
    // any test runs, so the widgets use the look the program applies.
    QApplication app(argc, argv);
    applyVarnelLook(app);
    TestJobFileLoadDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_jobfileloaddialog.moc"
