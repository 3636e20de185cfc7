// Job-file names compare without regard to letter case, also on a file system that tells cases
// apart: Save and Run replace the existing job file whatever its case (the one of the very name
// first), Load lists a job once.
#include "support/differences.h"
#include "support/filebytes.h"
#include "app/mainform.h"
#include "jobfile/joblisting.h"
#include "jobfile/jobfilewriter.h"
#include "text/codepage.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Bytes of an existing job file. A test compares a file against them to show that the file was
// left untouched, byte for byte.
const QByteArray kOldBytes = "#old job file\r\n[ProjectName] = shop\r\n[MustNotHave] = old\r\n";

// The program folder is the working folder, as when the configurator is started from its own folder.
struct Fixture : MainWindowHarness {
    // The watch plays no part here.
    Fixture() : MainWindowHarness({.working = WorkingFolder::ProgramFolder, .watchFirstIntervalMs = 60000}) {}

    // Full path of `name` in the program folder. The program folder is also the working folder
    // here, so a relative name the program writes lands in this same folder.
    QString path(const QString& name) const { return folders().programFile(name); }
    QStringList files() const
    {
        // Hidden files are included, so a dot-file that Save or Run might create would also show
        // up.
        QStringList names = QDir(folders().program()).entryList(QDir::Files | QDir::Hidden);
        // The default sort is case-sensitive, so upper-case names come first, for example
        // SHOP.INI, Shop.Ini, other.ini, shop.ini. The test that expects that order relies on
        // this.
        names.sort();
        return names;
    }
    // Each job the listing finds, as "row <- file". A check sees both the name Load shows and the
    // file behind it. The listing order is kept as it is.
    QStringList listedRows()
    {
        QStringList rows;
        for (const ListedJob& job : jobFilesIn(folders().program()))
            rows.append(job.row + QStringLiteral(" <- ") + job.fileName);
        return rows;
    }
    // Load through the dialog, choosing `row`.
    void load(const QString& row)
    {
        // The first lambda opens the dialog through LoadJob. The second runs while the dialog is
        // shown: it requires exactly one row spelled `row`, selects it and clicks OK.
        const ModalOutcome outcome = driveModal([this] { form().LoadJob(); }, [&row](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListProjects"));
            const QList<QListWidgetItem*> found = list->findItems(row, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            list->setCurrentItem(found.first());
            dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
        });
        // The dialog must have appeared and must no longer be open, so OK accepted the choice.
        QVERIFY(outcome.shown && !outcome.leftOpen);
    }
};

// Writes a lower-case probe and asks for its upper-case spelling. If that spelling is not found,
// names that differ only in case are separate files.
bool fileSystemTellsCasesApart(const QString& folder)
{
    writeBytes(folder + QStringLiteral("/probe"));
    const bool apart = !QFile::exists(folder + QStringLiteral("/PROBE"));
    // The probe is removed so that later checks of the folder's files do not see it.
    QFile::remove(folder + QStringLiteral("/probe"));
    return apart;
}

// Setting the modification time orders the spellings as "written last" without the test having to
// wait between writes. The file is opened because QFileDevice::setFileTime works on an open file.
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}
} // namespace

// Tests of job-file names that differ only in letter case, each skipped where the temporary
// folder's file system treats such names as one file.
class TestJobFileCase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replacesTheFileWhateverItsCase_data();
    void replacesTheFileWhateverItsCase();
    void namesDifferingOnlyInCaseAreOneJob();
    void theFileOfTheVeryNameComesFirst_data();
    void theFileOfTheVeryNameComesFirst();
    void saveWritesTheFileItAskedAbout();
};

// Each row gives the button to click, the answer to the prompter's questions, the questions
// expected, and whether shop.ini ends up with the new job text.
void TestJobFileCase::replacesTheFileWhateverItsCase_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("replaced");

    // The question names the file as it is spelled on disk, shop.ini, not the "Shop" typed in the
    // box.
    const QString overwrite = QStringLiteral("Overwrite existing configuration settings file shop.ini for this project?");
    const QString run = QStringLiteral("Run Varnel with these options?\r\nNote that existing files in the Reports "
                                       "folder for this project may be overwritten!");
    QTest::newRow("Save, Cancel") << "Save" << false << QStringList{overwrite} << false;
    QTest::newRow("Save, OK") << "Save" << true << QStringList{overwrite} << true;
    // Run asks only about the Reports folder, not about overwriting, and the job file is still
    // replaced.
    QTest::newRow("Run replaces without asking") << "Run" << true << QStringList{run} << true;
}

void TestJobFileCase::replacesTheFileWhateverItsCase()
{
    QFETCH(QString, command);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(bool, replaced);
    Fixture f;
    // If the file system ignores case, shop.ini and Shop.ini would be one file and the test would
    // prove nothing.
    if (!fileSystemTellsCasesApart(f.folders().program()))
        QSKIP("the temporary folder's file system does not tell letter cases apart");
    // The existing file is spelled in lower case, while the project is typed as "Shop".
    writeBytes(f.path(QStringLiteral("shop.ini")), kOldBytes);
    f.prompter.answer = answer;
    f->ui().TextProjectName->setText(QStringLiteral("Shop"));
    f->RefreshControls();

    // The button is clicked rather than the method called, so the path through the window's
    // buttons is the one tested.
    QTest::mouseClick(command == QLatin1String("Run") ? f->ui().CommandRunJob : f->ui().CommandSaveJob,
                      Qt::LeftButton);

    QCOMPARE(f.prompter.questions, questions);
    COMPARE_LISTS(f.prompter.errors, QStringList{});
    // Only shop.ini exists afterwards: no Shop.ini was made beside it.
    QCOMPARE(f.files(), QStringList{QStringLiteral("shop.ini")});
    // When replaced, the file must hold exactly the job text encoded in Windows-1252, the bytes
    // Save writes. Otherwise it still holds the old bytes.
    COMPARE_LINES(readBytes(f.path(QStringLiteral("shop.ini"))),
             replaced ? encodeText(BuildJobFileText(f->job(), f->appInfo()), CodePage::windows(1252)).bytes : kOldBytes);
    if (command == QLatin1String("Run")) {
        // The engine is given the file that exists.
        QCOMPARE(f.console.started.size(), 1);
        // A relative name is enough because the program folder is the working folder.
        QCOMPARE(f.console.started.first().arguments, QStringList{QStringLiteral("--c=shop.ini")});
    }
    // Load still shows a single job, backed by the file that was there before.
    QCOMPARE(f.listedRows(), QStringList{QStringLiteral("shop <- shop.ini")});
}

void TestJobFileCase::namesDifferingOnlyInCaseAreOneJob()
{
    Fixture f;
    if (!fileSystemTellsCasesApart(f.folders().program()))
        QSKIP("the temporary folder's file system does not tell letter cases apart");
    // Taken once, so the three offsets below are measured from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Three spellings of one job; SHOP.INI was written last.
    writeBytes(f.path(QStringLiteral("shop.ini")), "[ProjectName] = Older\r\n");
    writeBytes(f.path(QStringLiteral("SHOP.INI")), "[ProjectName] = Newest\r\n");
    writeBytes(f.path(QStringLiteral("Shop.Ini")), "[ProjectName] = Oldest\r\n");
    // The times, not the order of writing, decide which is newest: SHOP.INI at -30 seconds beats
    // shop.ini at -60 and Shop.Ini at -90.
    setModified(f.path(QStringLiteral("shop.ini")), now.addSecs(-60));
    setModified(f.path(QStringLiteral("SHOP.INI")), now.addSecs(-30));
    setModified(f.path(QStringLiteral("Shop.Ini")), now.addSecs(-90));
    // A job with a different name, to show that grouping by case does not merge distinct names.
    writeBytes(f.path(QStringLiteral("other.ini")), "[ProjectName] = Other\r\n");

    QStringList rows = f.listedRows();
    // Sorted, because only the content of the listing is checked here, not its order.
    rows.sort();
    // The three spellings give one row, shown in lower case and backed by the newest file.
    QCOMPARE(rows, (QStringList{QStringLiteral("other <- other.ini"), QStringLiteral("shop <- SHOP.INI")}));

    // Loading "shop" reads SHOP.INI, the newest, which is why the name becomes "Newest".
    f.load(QStringLiteral("shop"));
    QCOMPARE(f->ui().TextProjectName->text(), QStringLiteral("Newest"));

    // With no file of its very name, Save replaces the file that Load read, and only that one.
    f->ui().TextProjectName->setText(QStringLiteral("Shop"));
    // The very name would be Shop.ini; Shop.Ini differs in the case of its extension, so it is not
    // that file. Save therefore falls back to SHOP.INI.
    f->SaveJob();
    QCOMPARE(f.prompter.questions,
             QStringList{QStringLiteral("Overwrite existing configuration settings file SHOP.INI for this project?")});
    QVERIFY(readBytes(f.path(QStringLiteral("SHOP.INI"))).contains("\r\n[ProjectName] = Shop\r\n"));
    QCOMPARE(readBytes(f.path(QStringLiteral("shop.ini"))), QByteArray("[ProjectName] = Older\r\n"));
    // The same four spellings remain, in case-sensitive order, so no new spelling was created.
    QCOMPARE(f.files(), (QStringList{QStringLiteral("SHOP.INI"), QStringLiteral("Shop.Ini"), QStringLiteral("other.ini"),
                                     QStringLiteral("shop.ini")}));
}

// Where a file system tells cases apart, Shop.ini and shop.ini can both be there: the project "Shop"
// is in Shop.ini, however old, and "shop" in shop.ini. Only a name with no file of its own takes the
// file that Load reads, the one written last.
void TestJobFileCase::theFileOfTheVeryNameComesFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("newer"); // of Shop.ini and shop.ini, the one written last
    QTest::addColumn<QString>("replaced");
    // Every case is run once through Save and once through Run.
    for (const char* command : {"Save", "Run"}) {
        // Row names such as "Save: Shop, the older".
        const auto row = [command](const char* what) { return QByteArray(command) + ": " + what; };
        // The project's own file wins even when it is the older of the two.
        QTest::newRow(row("Shop, the older").constData()) << command << "Shop" << "shop.ini" << "Shop.ini";
        QTest::newRow(row("Shop, the newer").constData()) << command << "Shop" << "Shop.ini" << "Shop.ini";
        QTest::newRow(row("shop, the older").constData()) << command << "shop" << "Shop.ini" << "shop.ini";
        // SHOP.ini does not exist, so the newer of Shop.ini and shop.ini is taken. The next row
        // swaps which one is newer.
        QTest::newRow(row("SHOP, no file of its own: the newer").constData()) << command << "SHOP" << "Shop.ini" << "Shop.ini";
        QTest::newRow(row("SHOP, no file of its own: the newer, again").constData()) << command << "SHOP" << "shop.ini"
                                                                         << "shop.ini";
    }
}

void TestJobFileCase::theFileOfTheVeryNameComesFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, project);
    QFETCH(QString, newer);
    QFETCH(QString, replaced);
    Fixture f;
    if (!fileSystemTellsCasesApart(f.folders().program()))
        QSKIP("the temporary folder's file system does not tell letter cases apart");
    const QDateTime now = QDateTime::currentDateTime();
    // Both spellings get the old bytes. `newer` is dated -30 seconds and the other -60.
    for (const QString& name : {QStringLiteral("Shop.ini"), QStringLiteral("shop.ini")}) {
        writeBytes(f.path(name), kOldBytes);
        setModified(f.path(name), now.addSecs(name == newer ? -30 : -60));
    }
    f->ui().TextProjectName->setText(project);
    f->RefreshControls();

    QTest::mouseClick(command == QLatin1String("Run") ? f->ui().CommandRunJob : f->ui().CommandSaveJob,
                      Qt::LeftButton);

    // The spelling that must keep its old bytes.
    const QString other = replaced == QLatin1String("Shop.ini") ? QStringLiteral("shop.ini") : QStringLiteral("Shop.ini");
    // The project name is written as typed. On failure the message names the file that was
    // checked.
    QVERIFY2(readBytes(f.path(replaced)).contains("\r\n[ProjectName] = " + project.toUtf8() + "\r\n"),
             qPrintable(replaced));
    QCOMPARE(readBytes(f.path(other)), kOldBytes);
    // No third spelling such as SHOP.ini appears, even for the project "SHOP".
    QCOMPARE(f.files(), (QStringList{QStringLiteral("Shop.ini"), QStringLiteral("shop.ini")}));
    if (command == QLatin1String("Save")) {
        // The question names the file that is then replaced.
        QCOMPARE(f.prompter.questions, QStringList{QStringLiteral("Overwrite existing configuration settings file %1 "
                                                                  "for this project?").arg(replaced)});
    } else {
        QCOMPARE(f.console.started.size(), 1);
        // The engine is given the same file that was replaced.
        QCOMPARE(f.console.started.first().arguments, QStringList{QStringLiteral("--c=") + replaced});
    }
}

// Save looks for the job file once: the file it asks about is the file it writes, even when another
// spelling of the job appears, newer, while the question is open.
void TestJobFileCase::saveWritesTheFileItAskedAbout()
{
    Fixture f;
    if (!fileSystemTellsCasesApart(f.folders().program()))
        QSKIP("the temporary folder's file system does not tell letter cases apart");
    writeBytes(f.path(QStringLiteral("shop.ini")), kOldBytes);
    // Dated in the past, so the file written during the question is the newer one.
    setModified(f.path(QStringLiteral("shop.ini")), QDateTime::currentDateTime().addSecs(-60));
    // While the question is shown, a newer SHOP.INI appears. If Save looked for the file again
    // after the answer, it would write SHOP.INI instead.
    f.prompter.whileAsking = [&f] { writeBytes(f.path(QStringLiteral("SHOP.INI")), "[ProjectName] = Meanwhile\r\n"); };
    f->ui().TextProjectName->setText(QStringLiteral("Shop"));

    f->SaveJob();

    QCOMPARE(f.prompter.questions,
             QStringList{QStringLiteral("Overwrite existing configuration settings file shop.ini for this project?")});
    // shop.ini, the file named in the question, receives the whole job text.
    COMPARE_LINES(readBytes(f.path(QStringLiteral("shop.ini"))), encodeText(BuildJobFileText(f->job(), f->appInfo()), CodePage::windows(1252)).bytes);
    // The spelling that appeared during the question is left exactly as it was written.
    QCOMPARE(readBytes(f.path(QStringLiteral("SHOP.INI"))), QByteArray("[ProjectName] = Meanwhile\r\n"));
}

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestJobFileCase)
#include "tst_jobfilecase.moc"
