// The job file writer: exact bytes against golden files, and the atomic save.
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "support/differences.h"
#include "support/golden.h"
#include "text/codepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
const CodePage kCodePage = CodePage::windows(1252);

using Setup = std::function<void(JobSettings&)>;

// Fills a WINDOWS-type job (choice 1) with HTML Help output on, so its golden file holds the HTML
// Help program and display type lines. Turning color coding on also clears hyperlinks, by the
// exclusive pair checked in the settings tests.
void htmlHelpOn(JobSettings& job)
{
    using F = Field;
    job.setText(F::ProjectName, QStringLiteral("Shop"));
    job.setText(F::ProjectRootFolderName, QStringLiteral("ShopRoot"));
    job.setText(F::OutputFolder, QStringLiteral("D:\\Docs\\Shop"));
    job.setText(F::MustNotHave, QStringLiteral("_vti|\\.bak$"));
    job.setChoice(F::ProjectType, 1);
    job.setFlag(F::SyntaxHighlightSourceCode, false);
    job.setFlag(F::UseLineNumbering, false);
    job.setFlag(F::ColorCodeInSourceCode, true);
    job.setFlag(F::UseXMLComments, false);
    job.setFlag(F::DisplayParentFolderName, true);
    job.setFlag(F::GuessStoredProcedureCalls, true);
    job.setFlag(F::HTMLHelpOutput, true);
    job.setText(F::HTMLHelpProg, QStringLiteral("D:\\Tools\\hhc.exe"));
    job.setChoice(F::HTMLHelpDisplayType, 1);
    job.setFlag(F::TextOutput, false);
    job.setChoice(F::DisplayMethods, 2);
}

// HTML Help output stays at its default, off, while its program and display type change, so the
// golden file shows those values are left out. Turning RTF off keeps XML on, by the output
// coupling checked in the settings tests.
void htmlHelpOff(JobSettings& job)
{
    using F = Field;
    job.setText(F::ProjectName, QStringLiteral("Shop"));
    job.setText(F::OutputFolder, QStringLiteral("D:\\Docs\\Shop"));
    // An empty filter replaces the default pattern list, so this golden file also fixes how an
    // empty text field is written.
    job.setText(F::MustNotHave, QString());
    // The HTML Help settings keep their values while the output is off, but are not written.
    job.setText(F::HTMLHelpProg, QStringLiteral("D:\\Tools\\hhc.exe"));
    job.setChoice(F::HTMLHelpDisplayType, 1);
    job.setFlag(F::RTFOutput, false);
    // Neither source-code option selected is written as color coding off.
    job.setFlag(F::HyperlinkInSourceCode, false);
    job.setChoice(F::DisplayMethods, 3);
}

// The input list mixes an empty entry, a repeated folder and a network share path, so the golden
// file pins down exactly how each of these list entries comes out.
void folders(JobSettings& job)
{
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setText(Field::OutputFolder, QStringLiteral("C:\\Out"));
    job.setList(Field::InputFolder, {QStringLiteral("C:\\Src\\Web"), QString(), QStringLiteral("C:\\Src\\Web"),
                                     QStringLiteral("\\\\server\\share\\lib")});
    job.setList(Field::ComponentPath, {QStringLiteral("C:\\Bin")});
}

// Covers the empty-field cases: unnamed entries with and without a connection, a named entry with
// no connection, and a named entry with no provider.
void databases(JobSettings& job)
{
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    DatabaseList& list = job.databases();
    list.AddDatabase(QString(), QStringLiteral("SQL Server"), QStringLiteral("Server=nameless"));
    list.AddDatabase(QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("Server=.;Database=Shop"));
    list.AddDatabase(QStringLiteral("Archive"), QStringLiteral("Microsoft Access"), QString());
    list.AddDatabase(QString(), QStringLiteral("Microsoft Access"), QStringLiteral("c:\\x.mdb"));
    // The connection string itself contains " = ", the same separator the file uses between key
    // and value, so the golden file shows that text is written unchanged.
    list.AddDatabase(QStringLiteral("Logs"), QString(), QStringLiteral("Data Source=x = y"));
}
} // namespace

// Registers the std::function alias so a QTest data column can carry one setup callback per row.
Q_DECLARE_METATYPE(Setup)

class TestJobFileWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesExactBytes_data();
    void writesExactBytes();
    void unnamedDatabasesOnlyWriteNoDatabaseLines();
    void writerRemovesNothingFromTheName();
    void saveWritesTheFileInTheWorkingFolder_data();
    void saveWritesTheFileInTheWorkingFolder();
    void saveReplacesAnExistingFileWithoutAsking();
    void saveRefusesNamesWindowsCannotUse_data();
    void saveRefusesNamesWindowsCannotUse();
    void saveWritesInTheEngineCodePage_data();
    void saveWritesInTheEngineCodePage();

private:
    // Built once per test object and passed to every build and save call, so all rows write the
    // same application constants.
    AppInfo info_ = InitialiseSettings();
};

void TestJobFileWriter::writesExactBytes_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("goldenFile");
    // The setup does nothing, so defaults.ini is the file for an untouched job; another test
    // compares against it too.
    QTest::newRow("defaults") << Setup([](JobSettings&) {}) << "defaults.ini";
    QTest::newRow("HTML Help on") << Setup(htmlHelpOn) << "htmlhelp-on.ini";
    QTest::newRow("HTML Help off") << Setup(htmlHelpOff) << "htmlhelp-off.ini";
    QTest::newRow("folder lists") << Setup(folders) << "folders.ini";
    QTest::newRow("databases") << Setup(databases) << "databases.ini";
}

void TestJobFileWriter::writesExactBytes()
{
    QFETCH(Setup, setup);
    QFETCH(QString, goldenFile);
    JobSettings job;
    setup(job);
    // The whole encoded text is compared with the golden file, so line endings, spacing, field
    // order and every byte of the code page count.
    COMPARE_GOLDEN(encodeText(BuildJobFileText(job, info_), kCodePage).bytes, goldenFile);
}

// A job whose only database is unnamed must give exactly the defaults file, so an unnamed entry
// adds no line at all to the output.
void TestJobFileWriter::unnamedDatabasesOnlyWriteNoDatabaseLines()
{
    JobSettings job;
    job.databases().AddDatabase(QString(), QStringLiteral("SQL Server"), QStringLiteral("Server=."));
    COMPARE_GOLDEN(encodeText(BuildJobFileText(job, info_), kCodePage).bytes, QStringLiteral("defaults.ini"));
}

void TestJobFileWriter::writerRemovesNothingFromTheName()
{
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("My Shop "));
    // Searching with the line break on both sides matches the whole line, so the trailing space
    // must reach the file. Unlike removeSpacesFromProjectName in the settings tests, building the
    // text leaves the name as it is.
    QVERIFY(BuildJobFileText(job, info_).contains(QStringLiteral("\r\n[ProjectName] = My Shop \r\n")));
}

// The file name is the project name plus ".ini", with spaces and non-ASCII letters kept; an empty
// name gives the file ".ini".
void TestJobFileWriter::saveWritesTheFileInTheWorkingFolder_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Shop" << "Shop.ini";
    QTest::newRow("empty name gives .ini") << "" << ".ini";
    QTest::newRow("spaces kept") << "My Shop" << "My Shop.ini";
    QTest::newRow("non-ASCII") << QStringLiteral("Gr\u00f6\u00dfe") << QStringLiteral("Gr\u00f6\u00dfe.ini");
}

void TestJobFileWriter::saveWritesTheFileInTheWorkingFolder()
{
    QFETCH(QString, projectName);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    // The save writes into the process working folder, so each run points it at a fresh temporary
    // folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    JobSettings job;
    job.setText(Field::ProjectName, projectName);

    const JobFileOutcome outcome = SaveJobFile(job, info_, kCodePage);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QFile file(dir.filePath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved bytes must equal the built and encoded text, so saving adds nothing of its own.
    COMPARE_LINES(file.readAll(), encodeText(BuildJobFileText(job, info_), kCodePage).bytes);
    // Hidden entries are listed too, so a temporary file left behind by the atomic save, even a
    // dot-file, would make this list longer than the one job file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
}

void TestJobFileWriter::saveReplacesAnExistingFileWithoutAsking()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile old(dir.filePath(QStringLiteral("Shop.ini")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the new text, so any leftover tail of x characters would
    // fail the comparison below.
    old.write(QByteArray(5000, 'x'));
    old.close();

    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    QVERIFY(SaveJobFile(job, info_, kCodePage).ok);
    // Reopening the same name after the save shows that it now holds only the new text, with no
    // prompt or refusal.
    QVERIFY(old.open(QIODevice::ReadOnly));
    COMPARE_LINES(old.readAll(), encodeText(BuildJobFileText(job, info_), kCodePage).bytes);
}

// The engine is a Windows program: a job file's name must be one Windows can use, on every system.
void TestJobFileWriter::saveRefusesNamesWindowsCannotUse_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("reason"); // empty: the name is fine
    // %1 is the refused character; in the device message %1 is the name as typed and %2 the device
    // in capitals.
    const QString character = QStringLiteral("Windows does not allow the character \"%1\" in a file name");
    const QString device = QStringLiteral("Windows keeps the name \"%1.ini\" for the device %2");
    QTest::newRow("slash") << "sub/Shop" << character.arg(QLatin1Char('/'));
    QTest::newRow("backslash") << "..\\Shop" << character.arg(QLatin1Char('\\'));
    QTest::newRow("leading slash") << "/tmp/Shop" << character.arg(QLatin1Char('/'));
    // Their files are "..ini" and "...ini" in the working folder, names Windows can use.
    QTest::newRow("dot is a name") << "." << QString();
    QTest::newRow("dot dot is a name") << ".." << QString();
    QTest::newRow("colon and question mark") << "Bad:Name?" << character.arg(QLatin1Char(':'));
    // Each remaining reserved character gets its own row, named by the character itself.
    for (const char* c : {"<", ">", "\"", "|", "?", "*"})
        QTest::newRow(c) << QStringLiteral("A%1B").arg(QLatin1String(c)) << character.arg(QLatin1String(c));
    // A control character is reported by its code point in U+ form rather than shown.
    QTest::newRow("tab") << "A\tB" << "Windows does not allow the control character U+0009 in a file name";
    QTest::newRow("CON") << "CON" << device.arg(QStringLiteral("CON"), QStringLiteral("CON"));
    // Device names match without regard to case; the message quotes the name as typed and gives
    // the device in capitals.
    QTest::newRow("nul, small letters") << "nul" << device.arg(QStringLiteral("nul"), QStringLiteral("NUL"));
    // A dot does not save the name: "Prn.old" still counts as the device, and the message quotes
    // the full file name.
    QTest::newRow("Prn, whatever follows the dot") << "Prn.old" << QStringLiteral("Windows keeps the name \"Prn.old.ini\" for the device PRN");
    QTest::newRow("AUX") << "AUX" << device.arg(QStringLiteral("AUX"), QStringLiteral("AUX"));
    QTest::newRow("COM1") << "COM1" << device.arg(QStringLiteral("COM1"), QStringLiteral("COM1"));
    QTest::newRow("lpt9") << "lpt9" << device.arg(QStringLiteral("lpt9"), QStringLiteral("LPT9"));
    // A superscript digit after COM also makes a device name; it has no capital form, so it
    // appears the same in both places.
    QTest::newRow("COM superscript one") << QStringLiteral("COM\u00b9")
                                         << device.arg(QStringLiteral("COM\u00b9"), QStringLiteral("COM\u00b9"));
    // Only the bare device names are refused; longer names or names that merely contain one are
    // accepted.
    QTest::newRow("COM10 is a name") << "COM10" << QString();
    QTest::newRow("CONSOLE is a name") << "CONSOLE" << QString();
    QTest::newRow("MyCON is a name") << "MyCON" << QString();
    QTest::newRow("empty name gives .ini") << "" << QString();
}

void TestJobFileWriter::saveRefusesNamesWindowsCannotUse()
{
    QFETCH(QString, projectName);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString work = dir.filePath(QStringLiteral("sub"));
    // Working inside a subfolder lets the check below see whether a name with a path in it put a
    // file above or beside the working folder.
    QVERIFY(QDir::setCurrent(work));
    JobSettings job;
    job.setText(Field::ProjectName, projectName);

    const JobFileOutcome outcome = SaveJobFile(job, info_, kCodePage);
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    // Whether the name is accepted or refused, the parent folder must still hold only the
    // subfolder.
    QCOMPARE(QDir(dir.path()).entryList(filter), QStringList{QStringLiteral("sub")});
    if (reason.isEmpty()) {
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // An accepted name leaves exactly one entry, the project name plus ".ini", in the working
        // folder.
        QCOMPARE(QDir(work).entryList(filter), QStringList{projectName + QStringLiteral(".ini")});
        return;
    }
    QVERIFY(!outcome.ok);
    // Here, where the system itself could use most of these names, the message says why they are refused.
    QCOMPARE(outcome.error, QStringLiteral("The project name \"%1\" cannot be used for a job file: %2. The engine is a "
                                           "Windows program, so the job file's name must be one that Windows can use.")
                                .arg(projectName, reason));
    // A refused name leaves the working folder empty, so no partial or temporary file remains.
    COMPARE_LISTS(QDir(work).entryList(filter), QStringList());
}

// The job file is in the code page its engine reads, and reads back the same.
void TestJobFileWriter::saveWritesInTheEngineCodePage_data()
{
    // The number is the Windows code page handed to CodePage::windows; 65001 selects UTF-8.
    QTest::addColumn<uint>("codePage");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("line");
    // Each row pairs a folder with the exact bytes its line must have in the file; the bytes are
    // given here, not derived.
    QTest::newRow("Windows-1252") << 1252u << QStringLiteral("/srv/src/M\u00fcller")
                                  << QByteArray("[InputFolder] = /srv/src/M\xfcller\r\n");
    QTest::newRow("Windows-1250") << 1250u << QStringLiteral("C:\\\u0141\u00f3d\u017a")
                                  << QByteArray("[InputFolder] = C:\\\xa3\xf3" "d\x9f\r\n");
    QTest::newRow("Windows-1251") << 1251u << QStringLiteral("/srv/\u041c\u0438\u0440")
                                  << QByteArray("[InputFolder] = /srv/\xcc\xe8\xf0\r\n");
    QTest::newRow("Windows-932") << 932u << QStringLiteral("/srv/\u65e5\u672c")
                                 << QByteArray("[InputFolder] = /srv/\x93\xfa\x96\x7b\r\n");
    QTest::newRow("UTF-8") << 65001u << QStringLiteral("/srv/\u041c\u0438\u0440")
                           << QByteArray("[InputFolder] = /srv/\xd0\x9c\xd0\xb8\xd1\x80\r\n");
}

void TestJobFileWriter::saveWritesInTheEngineCodePage()
{
    QFETCH(uint, codePage);
    QFETCH(QString, folder);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setList(Field::InputFolder, {folder});
    QVERIFY(SaveJobFile(job, info_, CodePage::windows(codePage)).ok);
    const QString path = dir.filePath(QStringLiteral("Shop.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only this one line is checked, so the rest of the file may change without breaking this
    // test.
    QVERIFY2(file.readAll().contains(line), qPrintable(path));

    JobSettings back;
    // The job read back starts from reset defaults, so the folder list can only come from the
    // file.
    back.ResetJob();
    // Reading with the same code page must give back the exact folder text, which proves the
    // encoding goes both ways.
    QVERIFY(LoadJobFile(back, path, dir.path(), CodePage::windows(codePage)).ok);
    QCOMPARE(back.list(Field::InputFolder), QStringList{folder});
}

QTEST_GUILESS_MAIN(TestJobFileWriter)
#include "tst_jobfilewriter.moc"
