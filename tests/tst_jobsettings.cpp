// The job model on its own: defaults, the consistency rules and the database list.
#include "job/appinfo.h"
#include "job/jobsettings.h"

#include <QSignalSpy>
#include <QTest>

// Tests the job settings and database list in memory only, with no file reading or writing.
class TestJobSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsAfterStartUp();
    void newRestoresDefaultsButKeepsDatabasesAndGuess();
    void outputCoupling_data();
    void outputCoupling();
    void optionPairsAreExclusive();
    void settingTheSameValueIsNoChange();
    void projectNameLosesEverySpaceOnly();
    void databaseOperations();
    void listingSkipsUnnamedEntries();
    void listedRowsMapToEntries_data();
    void listedRowsMapToEntries();
    void constants();
};

void TestJobSettings::defaultsAfterStartUp()
{
    JobSettings job;
    // The values checked below are what a reset sets on a freshly built job.
    job.ResetJob();
    QCOMPARE(job.text(Field::ProjectName), QString());
    QCOMPARE(job.text(Field::ProjectRootFolderName), QString());
    QCOMPARE(job.text(Field::OutputFolder), QString());
    QVERIFY(job.list(Field::InputFolder).isEmpty());
    QVERIFY(job.list(Field::ComponentPath).isEmpty());
    QCOMPARE(job.text(Field::MustNotHave), QStringLiteral("_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"));
    QCOMPARE(job.choiceText(Field::ProjectType), QStringLiteral("WEB"));
    QVERIFY(job.flag(Field::SyntaxHighlightSourceCode));
    QVERIFY(job.flag(Field::UseLineNumbering));
    QVERIFY(job.flag(Field::HyperlinkInSourceCode));
    QVERIFY(!job.flag(Field::ColorCodeInSourceCode));
    QVERIFY(job.flag(Field::UseXMLComments));
    QVERIFY(!job.flag(Field::DisplayParentFolderName));
    QVERIFY(!job.flag(Field::GuessStoredProcedureCalls));
    QVERIFY(!job.flag(Field::HTMLHelpOutput));
    QCOMPARE(job.text(Field::HTMLHelpProg), QStringLiteral("C:/Progra~1/HTMLHe~1/hhc.exe"));
    QCOMPARE(job.choiceText(Field::HTMLHelpDisplayType), QStringLiteral("Folders"));
    QVERIFY(job.flag(Field::TextOutput));
    QVERIFY(job.flag(Field::RTFOutput));
    QVERIFY(job.flag(Field::XMLOutput));
    QCOMPARE(job.choiceText(Field::DisplayMethods), QStringLiteral("All"));
    QCOMPARE(job.databases().count(), 0);
}

// A reset restores every setting checked here except the database list and the stored-procedure
// guess flag, which keep their values.
void TestJobSettings::newRestoresDefaultsButKeepsDatabasesAndGuess()
{
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.appendToList(Field::InputFolder, QStringLiteral("/src"));
    job.setFlag(Field::XMLOutput, false);
    job.setFlag(Field::ColorCodeInSourceCode, true);
    job.setChoice(Field::ProjectType, 1);
    job.setChoice(Field::DisplayMethods, 3);
    job.setFlag(Field::GuessStoredProcedureCalls, true);
    for (const char* name : {"A", "B", "C"})
        job.databases().AddDatabase(QString::fromLatin1(name), QStringLiteral("SQL Server"), QString());

    job.ResetJob();

    QCOMPARE(job.text(Field::ProjectName), QString());
    QVERIFY(job.list(Field::InputFolder).isEmpty());
    QVERIFY(job.flag(Field::XMLOutput));
    QVERIFY(job.flag(Field::RTFOutput));
    QVERIFY(job.flag(Field::HyperlinkInSourceCode));
    QVERIFY(!job.flag(Field::ColorCodeInSourceCode));
    QCOMPARE(job.choice(Field::ProjectType), 0);
    QCOMPARE(job.choice(Field::DisplayMethods), 0);
    // The guess flag stays on after the reset although its default is off.
    QVERIFY(job.flag(Field::GuessStoredProcedureCalls));
    QCOMPARE(job.databases().count(), 3);
}

// Each row applies its changes in order from the defaults (both on) and checks the end state.
void TestJobSettings::outputCoupling_data()
{
    // Each change is a letter and a sign; the loop below reads them in pairs and ignores a lone
    // final character.
    QTest::addColumn<QString>("changes"); // e.g. "x-r+": XML off, then RTF on
    QTest::addColumn<bool>("rtf");
    QTest::addColumn<bool>("xml");
    // The rules: XML off forces RTF off, RTF on forces XML on, and RTF off or XML on leaves the
    // other alone.
    QTest::newRow("XML off takes RTF with it") << "x-" << false << false;
    QTest::newRow("RTF on while XML off brings XML back") << "x-r+" << true << true;
    QTest::newRow("RTF off leaves XML on") << "r-" << false << true;
    QTest::newRow("XML on leaves RTF off") << "r-x-x+" << false << true;
    // Traced: RTF off, RTF on (XML is already on), then XML off takes RTF with it, so both end
    // off.
    QTest::newRow("file order: RTF yes then XML no ends both off") << "r-r+x-" << false << false;
    // Traced: RTF off, then XML on changes nothing since XML is still on, so RTF stays off.
    QTest::newRow("file order: RTF no then XML yes ends RTF off, XML on") << "r-x+" << false << true;
}

void TestJobSettings::outputCoupling()
{
    QFETCH(QString, changes);
    JobSettings job;
    for (int i = 0; i + 1 < changes.size(); i += 2) {
        // Any letter other than r stands for XML output.
        const Field f = changes[i] == QLatin1Char('r') ? Field::RTFOutput : Field::XMLOutput;
        job.setFlag(f, changes[i + 1] == QLatin1Char('+'));
    }
    QTEST(job.flag(Field::RTFOutput), "rtf");
    QTEST(job.flag(Field::XMLOutput), "xml");
}

void TestJobSettings::optionPairsAreExclusive()
{
    JobSettings job;
    job.setFlag(Field::ColorCodeInSourceCode, true);
    // Color coding and hyperlinks are an exclusive pair only when one is set on.
    QVERIFY(!job.flag(Field::HyperlinkInSourceCode));
    job.setFlag(Field::HyperlinkInSourceCode, true);
    QVERIFY(!job.flag(Field::ColorCodeInSourceCode));
    // Clearing one (as a job file can) does not select the other.
    job.setFlag(Field::HyperlinkInSourceCode, false);
    QVERIFY(!job.flag(Field::ColorCodeInSourceCode));
    QVERIFY(!job.flag(Field::HyperlinkInSourceCode));

    job.setChoice(Field::ProjectType, 1);
    QCOMPARE(job.choiceText(Field::ProjectType), QStringLiteral("WINDOWS"));
    // An out-of-range choice such as 7 still reads back as WINDOWS.
    job.setChoice(Field::ProjectType, 7);
    QCOMPARE(job.choiceText(Field::ProjectType), QStringLiteral("WINDOWS"));
}

void TestJobSettings::settingTheSameValueIsNoChange()
{
    JobSettings job;
    // The spy counts change signals; each setter emits only when a value really changes.
    QSignalSpy changed(&job, &JobSettings::changed);
    job.setFlag(Field::RTFOutput, true);
    job.setText(Field::MustNotHave, job.text(Field::MustNotHave));
    job.setChoice(Field::DisplayMethods, 0);
    QCOMPARE(changed.count(), 0);
    job.setFlag(Field::XMLOutput, false);
    // One signal is for XML and one for the RTF flag that the coupling clears with it.
    QCOMPARE(changed.count(), 2); // XML, then RTF through the coupling
}

void TestJobSettings::projectNameLosesEverySpaceOnly()
{
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral(" My  Web\tShop "));
    // Only space characters go, at the ends and inside, while the tab stays; the stripped name is
    // also stored back into the job.
    QCOMPARE(job.removeSpacesFromProjectName(), QStringLiteral("MyWeb\tShop"));
    QCOMPARE(job.text(Field::ProjectName), QStringLiteral("MyWeb\tShop"));
}

void TestJobSettings::databaseOperations()
{
    DatabaseList list;
    list.AddDatabase(QStringLiteral("A"), QStringLiteral("SQL Server"), QStringLiteral("a"));
    QCOMPARE(list.count(), 1);
    list.AddDatabase(QStringLiteral("B"), QString(), QString());
    list.AddDatabase(QStringLiteral("C"), QString(), QString());

    // Each copy is changed on its own, so list keeps its three entries for every later case.
    DatabaseList copy = list;
    copy.RemoveDatabase(2);
    QCOMPARE(copy.count(), 2);
    QCOMPARE(copy.at(1).Name, QStringLiteral("B"));
    copy = list;
    copy.RemoveDatabase(0);
    QCOMPARE(copy.at(0).Name, QStringLiteral("B"));
    QCOMPARE(copy.at(1).Name, QStringLiteral("C"));
    // Indexes below zero or past the last entry change nothing, for both removal and update.
    for (int bad : {-1, 3, 100}) {
        copy = list;
        copy.RemoveDatabase(bad);
        copy.UpdateDatabase(bad, QStringLiteral("X"), QString(), QString());
        QCOMPARE(copy.entries(), list.entries());
    }
    list.UpdateDatabase(1, QStringLiteral("B2"), QStringLiteral("Microsoft Access"), QStringLiteral("b"));
    QCOMPARE(list.at(1), (DatabaseEntry{QStringLiteral("B2"), QStringLiteral("Microsoft Access"), QStringLiteral("b")}));
    list.ClearDatabases();
    QCOMPARE(list.count(), 0);
}

void TestJobSettings::listingSkipsUnnamedEntries()
{
    DatabaseList list;
    list.AddDatabase(QStringLiteral("Orders"), QStringLiteral("SQL Server"), QString());
    list.AddDatabase(QString(), QStringLiteral("SQL Server"), QStringLiteral("hidden"));
    list.AddDatabase(QStringLiteral("Stock"), QString(), QString());
    QCOMPARE(list.count(), 3);
    // count includes the unnamed entry, but the listing skips it; each row is name, " - " and
    // provider, so an empty provider leaves the row ending in "- ".
    QCOMPARE(list.listing(), (QStringList{QStringLiteral("Orders - SQL Server"), QStringLiteral("Stock - ")}));
}

void TestJobSettings::listedRowsMapToEntries_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    QTest::newRow("all named") << QStringList{"A", "B"} << 1 << 1;
    // The listing is A, B; its row 1 is B, which sits at index 3 in the full list because of the
    // two unnamed entries.
    QTest::newRow("unnamed before the row") << QStringList{"", "A", "", "B"} << 1 << 3;
    QTest::newRow("no selection") << QStringList{"A"} << -1 << -1;
    // The listing has only row 0, so row 1 has no entry and maps to -1.
    QTest::newRow("past the listing") << QStringList{"A", ""} << 1 << -1;
}

void TestJobSettings::listedRowsMapToEntries()
{
    QFETCH(QStringList, names);
    DatabaseList list;
    for (const QString& n : names)
        list.AddDatabase(n, QString(), QString());
    QFETCH(int, row);
    QTEST(list.indexOfListedRow(row), "index");
}

void TestJobSettings::constants()
{
    const AppInfo info = InitialiseSettings();
    QCOMPARE(info.AppTitle, QStringLiteral("Varnel"));
    QCOMPARE(info.AppVersion, QStringLiteral("10.2"));
    QCOMPARE(info.ProductCode, QStringLiteral("Varnel"));
    QVERIFY(info.ProductPageUrl.endsWith(QStringLiteral("/w/Products.Varnel.asp")));
    // The upgrade address is the product page address with its page path replaced by the upgrade
    // page, carrying the product code and version.
    QCOMPARE(info.UpgradeUrl, info.ProductPageUrl.chopped(int(qstrlen("/w/Products.Varnel.asp")))
                                  + QStringLiteral("/w/Upgrades.asp?Code=Varnel&Version=10.2"));
    // The description must be a single line.
    QVERIFY(!info.AppDescription.contains(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestJobSettings)
#include "tst_jobsettings.moc"
