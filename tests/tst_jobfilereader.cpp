// The job file reader: how lines are taken apart, what each key does, and reading back what the
// writer wrote.
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/settinglinefilter.h"
#include "platform/sentenceend.h"
#include "text/codepage.h"
#include "support/differences.h"
#include "support/jobdescription.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The program folder handed to every load; relative and empty folder values resolve under it, and
// expand() puts it in place of "<P>" in the expectations.
const QString kProgramFolder = QStringLiteral("/opt/varnel");
// The same code page goes to the reader and to the writer, so bytes outside ASCII decode the same
// way in both directions; the Windows-1252 rows rely on it.
const CodePage kCodePage = CodePage::windows(1252);

// "<P>" in an expectation stands for the program folder and the separator.
QString expand(QString text)
{
    // Works on the by-value copy and adds the native separator, so one expectation fits either
    // platform: "OutputFolder=<P>docs" becomes "OutputFolder=/opt/varnel/docs" where the separator
    // is "/".
    return text.replace(QStringLiteral("<P>"), kProgramFolder + QDir::separator());
}

// Writes the bytes under `name` in the temporary folder and returns the full path. A failed open
// or a short write stops the whole run with qFatal, since every later check on that file would be
// meaningless.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes, const QString& name = QStringLiteral("job.ini"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Resets the job and returns its address so the call can sit inside an expression; readsLines
// ignores the pointer.
JobSettings* resetJob(JobSettings& job)
{
    job.ResetJob();
    return &job;
}
} // namespace

// Each `_data` slot fills the table that Qt Test feeds, row by row, to the slot of the same name
// without the suffix.
class TestJobFileReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineFilterMatchesThePattern_data();
    void lineFilterMatchesThePattern();
    void readsLines_data();
    void readsLines();
    void absentKeysKeepTheirValues();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void systemReasonEndsTheSentenceOnce_data();
    void systemReasonEndsTheSentenceOnce();
    void readWriteReadGivesTheSameJob_data();
    void readWriteReadGivesTheSameJob();
    void roundTripGivesTheSameBytes_data();
    void roundTripGivesTheSameBytes();
    void roundTripKnownExceptions();

private:
    // Built once for the test object and passed to the writer by readWriteReadGivesTheSameJob,
    // roundTripGivesTheSameBytes and roundTripKnownExceptions.
    AppInfo info_ = InitialiseSettings();
};

void TestJobFileReader::lineFilterMatchesThePattern_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("passes");
    QTest::newRow("setting") << "[ProjectName] = A" << true;
    QTest::newRow("spaces first") << "   [x" << true;
    // The rows expect tab, vertical tab, form feed and CR to count as leading whitespace, but a
    // no-break space to count as text before the bracket.
    QTest::newRow("tab, vertical tab, form feed, CR first") << "\t\v\f\r[x" << true;
    QTest::newRow("bracket alone") << "[" << true;
    QTest::newRow("comment") << "#[ProjectName] = A" << false;
    QTest::newRow("text before the bracket") << "x [ProjectName] = A" << false;
    QTest::newRow("no bracket") << "ProjectName = A" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no-break space first") << QStringLiteral("\u00a0[x") << false;
    // Characters after the bracket do not matter to the filter; only what precedes the bracket
    // decides.
    QTest::newRow("non-ASCII after the bracket") << QStringLiteral("[Gr\u00f6\u00dfe] = \u20ac") << true;
}

void TestJobFileReader::lineFilterMatchesThePattern()
{
    QFETCH(QString, line);
    QFETCH(bool, passes);
    SettingLineFilter filter;
    // Pins the pattern text as well, so a changed pattern fails here even if every row still
    // happens to pass.
    QCOMPARE(SettingLineFilter::pattern(), QStringLiteral("^\\s*\\["));
    QCOMPARE(filter.passes(line), passes);
}

// `content` is the raw file; each `expected` entry is "Key=value" as describeSetting shows the key
// after loading, with "<P>" expanded before comparing.
void TestJobFileReader::readsLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    // Filter and split.
    QTest::newRow("header and comment lines skipped")
        << QByteArray("#Varnel 10.2\r\n# [ProjectName] = Comment\r\nnote [ProjectName] = Text\r\n\r\n"
                      "[ProjectName] = Shop\r\n")
        << QStringList{"ProjectName=Shop"};
    // Without a space on both sides of "=" the line is skipped: ProjectName stays empty and
    // MustNotHave keeps the value ResetJob gave it.
    QTest::newRow("no spaces around equals sign: ignored")
        << QByteArray("[ProjectName]=Shop\r\n[MustNotHave] =x\r\n")
        << QStringList{"ProjectName=", "MustNotHave=_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"};
    QTest::newRow("spaces before the bracket") << QByteArray("    [ProjectName] = Shop\r\n")
                                               << QStringList{"ProjectName=Shop"};
    QTest::newRow("spaces between bracket and equals sign") << QByteArray("[ProjectName]    = Shop\r\n")
                                                            << QStringList{"ProjectName=Shop"};
    // The filter passes a tab-indented line, yet the reader does not recognise its key, so only
    // spaces may precede the bracket.
    QTest::newRow("tab-indented key not recognised") << QByteArray("\t[ProjectName] = Shop\r\n")
                                                     << QStringList{"ProjectName="};
    // A space anywhere inside the brackets spoils the key, so none of the three lines sets
    // ProjectName.
    QTest::newRow("spaces inside the brackets")
        << QByteArray("[ ProjectName] = A\r\n[Project Name] = B\r\n[ProjectName ] = C\r\n")
        << QStringList{"ProjectName="};
    // Every bracket is dropped from the key, so "[[Project]Name]]" names ProjectName.
    QTest::newRow("stray brackets removed from the key") << QByteArray("[[Project]Name]] = Shop\r\n")
                                                         << QStringList{"ProjectName=Shop"};
    QTest::newRow("key in capitals, value keeps its case") << QByteArray("[PROJECTNAME] = MyShop\r\n")
                                                           << QStringList{"ProjectName=MyShop"};
    // The value keeps any later " = ", so "a = b" survives whole.
    QTest::newRow("only the first ' = ' splits")
        << QByteArray("[MustNotHave] = a = b\r\n") << QStringList{"MustNotHave=a = b"};
    // Only spaces are trimmed: the tabs around hhc.exe stay in the value.
    QTest::newRow("value trimmed of spaces only")
        << QByteArray("[MustNotHave] =    x y   \r\n[HTMLHelpProg] = \thhc.exe\t\r\n")
        << QStringList{"MustNotHave=x y", "HTMLHelpProg=\thhc.exe\t"};
    QTest::newRow("empty text value") << QByteArray("[MustNotHave] = \r\n") << QStringList{"MustNotHave="};
    // Keys the reader does not take (here Verbose, CreateLogFile and Colour) are skipped without
    // an error, and later lines are still read.
    QTest::newRow("unknown and fixed keys ignored")
        << QByteArray("[Verbose] = no\r\n[CreateLogFile] = no\r\n[Colour] = red\r\n[ProjectName] = A\r\n")
        << QStringList{"ProjectName=A"};
    QTest::newRow("repeated text key: last wins")
        << QByteArray("[ProjectName] = A\r\n[ProjectName] = B\r\n") << QStringList{"ProjectName=B"};
    // The explicit length of 41 keeps the leading NUL byte, which a plain C string would end at.
    // With the NUL first, the ProjectName line no longer starts with a bracket, so it is skipped;
    // the bare bracket, " = " and "] = ]" lines set nothing either.
    QTest::newRow("binary noise and a bare bracket")
        << QByteArray("\0[ProjectName] = A\r\n\xff\xfe\r\r\n[\r\n[ = \r\n] = ]\r\n", 41)
        << QStringList{"ProjectName="};
    // LF alone ends a line, and a last line with no line end is still read.
    QTest::newRow("LF only, no final line end")
        << QByteArray("[ProjectName] = Shop\n[MustNotHave] = x\n[OutputFolder] = C:\\Out")
        << QStringList{"ProjectName=Shop", "MustNotHave=x", "OutputFolder=C:\\Out"};

    // Folder resolution.
    QTest::newRow("output folder: bare name") << QByteArray("[OutputFolder] = docs\r\n")
                                              << QStringList{"OutputFolder=<P>docs"};
    // A value with a drive letter is kept as written, not put under the program folder.
    QTest::newRow("output folder: drive path") << QByteArray("[OutputFolder] = c:\\Docs\r\n")
                                               << QStringList{"OutputFolder=c:\\Docs"};
    QTest::newRow("output folder: network path") << QByteArray("[OutputFolder] = \\\\server\\share\r\n")
                                                 << QStringList{"OutputFolder=\\\\server\\share"};
    // An empty output folder resolves to the program folder itself.
    QTest::newRow("output folder: empty") << QByteArray("[OutputFolder] = \r\n")
                                          << QStringList{"OutputFolder=<P>"};
#ifndef Q_OS_WIN
    // Only outside Windows does a value starting with "/" count as absolute.
    QTest::newRow("output folder: POSIX absolute") << QByteArray("[OutputFolder] = /srv/docs\r\n")
                                                   << QStringList{"OutputFolder=/srv/docs"};
#endif
    // In the file '|' separates the items; the expectations show them joined by ';', and a
    // relative item goes under the program folder.
    QTest::newRow("input folders: drive path and relative name")
        << QByteArray("[InputFolder] = C:\\Src|web\r\n") << QStringList{"InputFolder=C:\\Src;<P>web"};
    // The trailing bar leaves an empty last item, which resolves to the program folder.
    QTest::newRow("input folders: trailing bar adds the program folder")
        << QByteArray("[InputFolder] = C:\\Src|\r\n") << QStringList{"InputFolder=C:\\Src;<P>"};
    // An empty value is one empty item, not an empty list.
    QTest::newRow("input folders: empty value is one row")
        << QByteArray("[InputFolder] = \r\n") << QStringList{"InputFolder=<P>"};
    // A repeated folder key adds its items after those already read, duplicates included.
    // InputFolder is empty because the load clears the folder lists first.
    QTest::newRow("repeated folder keys append, duplicates kept")
        << QByteArray("[ComponentPath] = C:\\A\r\n[ComponentPath] = C:\\A|C:\\B\r\n")
        << QStringList{"ComponentPath=C:\\A;C:\\A;C:\\B", "InputFolder="};

    // Flags.
    QTest::newRow("yes-group: empty value unticks")
        << QByteArray("[UseLineNumbering] = \r\n[TextOutput] = YES\r\n[UseXMLComments] = true\r\n")
        << QStringList{"UseLineNumbering=no", "TextOutput=yes", "UseXMLComments=no"};
    // In this group only a no turns the setting off; an empty value or any other word ticks it.
    QTest::newRow("no-group: empty value ticks")
        << QByteArray("[DisplayParentFolderName] = \r\n[HTMLHelpOutput] = maybe\r\n[GuessStoredProcedureCalls] = x\r\n")
        << QStringList{"DisplayParentFolderName=yes", "HTMLHelpOutput=yes", "GuessStoredProcedureCalls=yes"};
    // The last line wins, and "NO" in capitals still unticks.
    QTest::newRow("no-group: NO unticks")
        << QByteArray("[GuessStoredProcedureCalls] = yes\r\n[GuessStoredProcedureCalls] = NO\r\n")
        << QStringList{"GuessStoredProcedureCalls=no"};
    // RTF yes sets both outputs on, XML no sets both off, and RTF no touches only RTF, so the
    // order of the lines decides the result.
    QTest::newRow("RTF yes then XML no: both off")
        << QByteArray("[RTFOutput] = yes\r\n[XMLOutput] = no\r\n") << QStringList{"RTFOutput=no", "XMLOutput=no"};
    QTest::newRow("XML no then RTF yes: both on")
        << QByteArray("[XMLOutput] = no\r\n[RTFOutput] = yes\r\n") << QStringList{"RTFOutput=yes", "XMLOutput=yes"};
    QTest::newRow("RTF no leaves XML") << QByteArray("[RTFOutput] = no\r\n")
                                       << QStringList{"RTFOutput=no", "XMLOutput=yes"};

    // Source-code options.
    QTest::newRow("color coding no leaves hyperlinking")
        << QByteArray("[ColorCodeInSourceCode] = no\r\n")
        << QStringList{"ColorCodeInSourceCode=no", "HyperlinkInSourceCode=yes"};
    // The two source-code options exclude each other: a yes for one clears the other, in the order
    // the lines come.
    QTest::newRow("color coding yes clears hyperlinking")
        << QByteArray("[ColorCodeInSourceCode] = Yes\r\n")
        << QStringList{"ColorCodeInSourceCode=yes", "HyperlinkInSourceCode=no"};
    // Any word other than yes counts as no, so both can end up off.
    QTest::newRow("both other than yes: neither selected")
        << QByteArray("[ColorCodeInSourceCode] = no\r\n[HyperlinkInSourceCode] = off\r\n")
        << QStringList{"ColorCodeInSourceCode=no", "HyperlinkInSourceCode=no"};
    QTest::newRow("hyperlinking yes after color coding yes")
        << QByteArray("[ColorCodeInSourceCode] = yes\r\n[HyperlinkInSourceCode] = yes\r\n")
        << QStringList{"ColorCodeInSourceCode=no", "HyperlinkInSourceCode=yes"};

    // Words.
    QTest::newRow("display methods by word, any case")
        << QByteArray("[DisplayMethods] = notinclassANDnotevents\r\n")
        << QStringList{"DisplayMethods=NotInClassAndNotEvents"};
    // An unknown word does not keep the earlier choice: it selects All.
    QTest::newRow("display methods: unknown word selects All")
        << QByteArray("[DisplayMethods] = NotEvents\r\n[DisplayMethods] = Some\r\n") << QStringList{"DisplayMethods=All"};
    QTest::newRow("display type: books, then anything else is Folders")
        << QByteArray("[HTMLHelpDisplayType] = BOOKS\r\n") << QStringList{"HTMLHelpDisplayType=Books"};
    // Likewise here: an unknown word selects Folders, replacing the Books read just before.
    QTest::newRow("display type: unknown word selects Folders")
        << QByteArray("[HTMLHelpDisplayType] = Books\r\n[HTMLHelpDisplayType] = Tree\r\n")
        << QStringList{"HTMLHelpDisplayType=Folders"};
    // The word matches in any case and is shown in capitals.
    QTest::newRow("project type windows") << QByteArray("[ProjectType] = windows\r\n")
                                          << QStringList{"ProjectType=WINDOWS"};
    // Unlike the two choices above, an unknown project type leaves the earlier value in place.
    QTest::newRow("project type: unknown word changes nothing")
        << QByteArray("[ProjectType] = WINDOWS\r\n[ProjectType] = desktop\r\n") << QStringList{"ProjectType=WINDOWS"};

    // Databases.
    QTest::newRow("databases in any line order")
        << QByteArray("[DSN] = c1|c2|c3\r\n[ProjectName] = A\r\n[DatabaseTypes] = t1\r\n#\r\n[Database] = n1|n2\r\n")
        << QStringList{"Databases=n1,t1,c1 || n2,,c2"};
    // With an empty Database value no entry exists, even though types and a connection string were
    // given.
    QTest::newRow("empty database value gives no entry")
        << QByteArray("[Database] = \r\n[DatabaseTypes] = t\r\n[DSN] = c\r\n") << QStringList{"Databases="};
    // Names make the entries: connection strings alone add none.
    QTest::newRow("connection strings without names give no entry")
        << QByteArray("[DSN] = Server=x\r\n") << QStringList{"Databases="};
    // The three lists pair up by position, as name, type, connection. Empty items keep their
    // slots, so the middle entry is all empty. "x = 1" survives because only the line's first " =
    // " splits it.
    QTest::newRow("empty items keep positions")
        << QByteArray("[Database] = a||c\r\n[DSN] = x = 1||z\r\n") << QStringList{"Databases=a,,x = 1 || ,, || c,,z"};
    // A later Database line replaces the earlier names instead of adding to them.
    QTest::newRow("repeated database line: last wins")
        << QByteArray("[Database] = a|b\r\n[Database] = c\r\n") << QStringList{"Databases=c,,"};

    // Windows-1252 text, as written on Windows.
    QTest::newRow("Windows-1252 folder names")
        << QByteArray("[OutputFolder] = C:\\Gr\xf6\xdf" "e\\\x80uro\r\n[InputFolder] = C:\\K\xf6ln\r\n")
        << QStringList{QStringLiteral("OutputFolder=C:\\Gr\u00f6\u00dfe\\\u20acuro"),
                       QStringLiteral("InputFolder=C:\\K\u00f6ln")};
    // The same name written as UTF-8 reads back as the same text, although the code page passed is
    // Windows-1252.
    QTest::newRow("UTF-8 folder names")
        << QByteArray("[OutputFolder] = C:\\Gr\xc3\xb6\xc3\x9f" "e\\\xe2\x82\xac" "uro\r\n")
        << QStringList{QStringLiteral("OutputFolder=C:\\Gr\u00f6\u00dfe\\\u20acuro")};
}

// Loads one file into a freshly reset job, then checks only the keys the row lists.
void TestJobFileReader::readsLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    JobSettings job;
    // Resetting first makes each key absent from the file show its reset value, which some rows
    // expect.
    resetJob(job);

    // A failed load shows the reader's own error message in the test log.
    const JobFileOutcome outcome = LoadJobFile(job, writeFile(dir, content), kProgramFolder, kCodePage);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    for (const QString& expectation : expected) {
        // Splits at the first '=' only, since values such as "a = b" hold more.
        const qsizetype eq = expectation.indexOf(QLatin1Char('='));
        const QString key = expectation.left(eq);
        // Puts the key before the shown value, so a failure names the setting that differs.
        QCOMPARE(key + QLatin1Char('=') + describeSetting(job, key), expand(expectation));
    }
}

// Settings set before a load and absent from the file keep their values, but the folder lists and
// the databases are cleared.
void TestJobFileReader::absentKeysKeepTheirValues()
{
    QTemporaryDir dir;
    JobSettings job;
    job.setText(Field::MustNotHave, QStringLiteral("kept"));
    job.setFlag(Field::GuessStoredProcedureCalls, true);
    job.setChoice(Field::DisplayMethods, 2);
    job.setList(Field::InputFolder, {QStringLiteral("C:\\Old")});
    job.setList(Field::ComponentPath, {QStringLiteral("C:\\Old")});
    job.databases().AddDatabase(QStringLiteral("Old"), QString(), QString());

    // The file sets nothing but ProjectName.
    QVERIFY(LoadJobFile(job, writeFile(dir, "[ProjectName] = New\r\n"), kProgramFolder, kCodePage).ok);
    QCOMPARE(job.text(Field::ProjectName), QStringLiteral("New"));
    QCOMPARE(job.text(Field::MustNotHave), QStringLiteral("kept"));
    QVERIFY(job.flag(Field::GuessStoredProcedureCalls));
    QCOMPARE(job.choice(Field::DisplayMethods), 2);
    // The folder lists and the databases belong to the file: they are cleared first.
    QVERIFY(job.list(Field::InputFolder).isEmpty());
    QVERIFY(job.list(Field::ComponentPath).isEmpty());
    QCOMPARE(job.databases().count(), 0);
}

// Two ways the path cannot be read: nothing is there, or a folder is.
void TestJobFileReader::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.ini";
    QTest::newRow("a folder") << "folder.ini";
}

void TestJobFileReader::unreadableFileChangesNothing()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // folder.ini is made for both rows; only the "a folder" row loads it.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Before"));
    job.databases().AddDatabase(QStringLiteral("Db"), QString(), QString());
    job.setList(Field::InputFolder, {QStringLiteral("C:\\Src")});
    // A full snapshot, taken before loading, of every setting, list and database.
    const QStringList before = describeJob(job);

    const QString path = dir.filePath(name);
    const JobFileOutcome outcome = LoadJobFile(job, path, kProgramFolder, kCodePage);
    QVERIFY(!outcome.ok);
    // The message starts with the path in native separators.
    const QString start = QStringLiteral("The job file \"%1\" could not be read: ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(outcome.error.startsWith(start), qPrintable(outcome.error));
    // Exactly one full stop at the end: the reason's own stop is not doubled.
    QVERIFY2(outcome.error.endsWith(QLatin1Char('.')) && !outcome.error.endsWith(QLatin1String("..")),
             qPrintable(outcome.error));
    // The failed load changed nothing, not even the lists and databases that a successful load
    // clears first.
    QCOMPARE(describeJob(job), before);
}

// The system's reason ends a sentence of ours, with one sentence-ending mark: its own, or a full stop.
void TestJobFileReader::systemReasonEndsTheSentenceOnce_data()
{
    // `errorString` is the text as the system gives it; `reason` is the expected result of
    // asSentenceEnd.
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<QString>("reason");
    // A reason without an end mark gets a full stop.
    QTest::newRow("Linux") << "No such file or directory" << "No such file or directory.";
    QTest::newRow("wine") << "File not found." << "File not found.";
    // The trailing CR LF goes, and the reason's own full stop stays as the only one.
    QTest::newRow("Windows, with its line end") << "The system cannot find the file specified.\r\n"
                                                << "The system cannot find the file specified.";
    QTest::newRow("Japanese: the ideographic full stop") << QStringLiteral("ファイルが見つかりません。")
                                                         << QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("Chinese") << QStringLiteral("找不到文件。") << QStringLiteral("找不到文件。");
    QTest::newRow("the full-width full stop") << QStringLiteral("ファイルがありません．")
                                              << QStringLiteral("ファイルがありません．");
    // An exclamation or question mark already ends the sentence, so no full stop is added.
    QTest::newRow("exclamation") << "Access denied!" << "Access denied!";
    QTest::newRow("question") << "Is the disk in the drive?" << "Is the disk in the drive?";
}

void TestJobFileReader::systemReasonEndsTheSentenceOnce()
{
    QFETCH(QString, errorString);
    QFETCH(QString, reason);
    QCOMPARE(asSentenceEnd(errorString), reason);
}

// A job read, written as Save writes it and read again is the same job, whatever the line ends: each
// row is a file that once made a setting change between two Loads with nothing edited. The reader
// drops a text's line breaks before it trims the spaces, and every CR before a line's LF ends it.
void TestJobFileReader::readWriteReadGivesTheSameJob_data()
{
    // `content` follows a fixed OutputFolder line; `expected` is one setting as the first read
    // gives it.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // the setting as the first read gives it
    QTest::newRow("fuzzer's finding: a space, then CR CR LF")
        << QByteArray("[OutputFolder] = @PROGR\xbf\xa9_FOLDER@/Output] = \r\r\n")
        << QStringLiteral("OutputFolder=<P>@PROGR\u00bf\u00a9_FOLDER@/Output] =");
    QTest::newRow("CR CR LF after a folder list") << QByteArray("[InputFolder] = C:\\Src|D:\\Lib \r\r\n")
                                                  << QStringLiteral("InputFolder=C:\\Src;D:\\Lib");
    QTest::newRow("a stray CR between spaces") << QByteArray("[MustNotHave] = a \r \r\n")
                                               << QStringLiteral("MustNotHave=a");
    QTest::newRow("a stray CR before the value") << QByteArray("[ProjectRootFolderName] = \r Root\r\n")
                                                 << QStringLiteral("ProjectRootFolderName=Root");
    // The CR inside the value is dropped, joining "Sh" and "op".
    QTest::newRow("a CR inside the name") << QByteArray("[ProjectName] = Sh\rop \r\n")
                                          << QStringLiteral("ProjectName=Shop");
    // Only the second setting is checked after the first read; the full comparison after the
    // second read covers the first.
    QTest::newRow("form feed and line separator at the end")
        << QByteArray("[MustNotHave] = x \x0c\r\n[ProjectRootFolderName] = y \xe2\x80\xa8\n")
        << QStringLiteral("ProjectRootFolderName=y");
}

// Reads the row, writes it with EncodeJobFile, reads the written bytes into a second job and
// compares the whole jobs.
void TestJobFileReader::readWriteReadGivesTheSameJob()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    JobSettings first;
    first.ResetJob();
    // An output folder first, as an empty one is written empty and reads back as the program folder.
    ApplyJobFileBytes(first, "[OutputFolder] = C:\\Out\r\n" + content, kProgramFolder, kCodePage);
    const qsizetype eq = expected.indexOf(QLatin1Char('='));
    QCOMPARE(expected.left(eq + 1) + describeSetting(first, expected.left(eq)), expand(expected));

    // An empty `problem` means the writer refused nothing, so `bytes` holds the whole job.
    const JobFileBytes written = EncodeJobFile(first, info_, kCodePage);
    QVERIFY2(written.problem.isEmpty(), qPrintable(written.problem));
    JobSettings second;
    second.ResetJob();
    ApplyJobFileBytes(second, written.bytes, kProgramFolder, kCodePage);
    // Comparing the full descriptions catches a change in any setting, not only the row's.
    QCOMPARE(describeJob(second), describeJob(first));
}

void TestJobFileReader::roundTripGivesTheSameBytes_data()
{
    QTest::addColumn<QString>("goldenFile");
    // Each golden file is one row, found under the test data folder.
    for (const char* name : {"defaults.ini", "htmlhelp-on.ini", "htmlhelp-off.ini", "folders.ini", "databases.ini"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestJobFileReader::roundTripGivesTheSameBytes()
{
    QFETCH(QString, goldenFile);
    QFile file(testDataFolder() + QStringLiteral("/jobfiles/") + goldenFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = file.readAll();
    // The one known change: an empty output folder reads back as the program folder.
    expected.replace("[OutputFolder] = \r\n", "[OutputFolder] = " + expand(QStringLiteral("<P>")).toUtf8() + "\r\n");

    JobSettings job;
    job.ResetJob();
    QVERIFY(LoadJobFile(job, file.fileName(), kProgramFolder, kCodePage).ok);
    // The loaded job is written back as text, encoded in the same code page and compared line by
    // line with the adjusted golden bytes.
    COMPARE_LINES(encodeText(BuildJobFileText(job, info_), kCodePage).bytes, expected);
}

// Settings that do not come back as they were set once Save writes them and Load reads them.
void TestJobFileReader::roundTripKnownExceptions()
{
    QTemporaryDir dir;
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("My Shop"));
    job.setFlag(Field::GuessStoredProcedureCalls, true);
    job.setText(Field::HTMLHelpProg, QStringLiteral("D:\\hhc.exe"));
    job.setChoice(Field::HTMLHelpDisplayType, 1);
    // This database has no name; only the named one comes back.
    job.databases().AddDatabase(QString(), QStringLiteral("SQL Server"), QStringLiteral("x"));
    job.databases().AddDatabase(QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("y"));
    const QString path = writeFile(dir, encodeText(BuildJobFileText(job, info_), kCodePage).bytes);

    JobSettings back;
    back.ResetJob();
    QVERIFY(LoadJobFile(back, path, kProgramFolder, kCodePage).ok);
    // GuessStoredProcedureCalls is one of the settings a no unticks, so a written yes restores the
    // tick.
    QCOMPARE(back.flag(Field::GuessStoredProcedureCalls), true); // written, so the tick comes back
    // The written "D:\hhc.exe" does not come back; the read job holds this value instead.
    QCOMPARE(back.text(Field::HTMLHelpProg), QStringLiteral("C:/Progra~1/HTMLHe~1/hhc.exe"));
    // Display type 1 comes back as 0.
    QCOMPARE(back.choice(Field::HTMLHelpDisplayType), 0);
    // OutputFolder was never set, so its empty value reads back as the program folder.
    QCOMPARE(back.text(Field::OutputFolder), expand(QStringLiteral("<P>")));
    QCOMPARE(describeSetting(back, QStringLiteral("Databases")), QStringLiteral("Shop,SQL Server,y"));
    QCOMPARE(back.text(Field::ProjectName), QStringLiteral("My Shop"));
    // The name keeps its space as read; removeSpacesFromProjectName gives it without.
    QCOMPARE(back.removeSpacesFromProjectName(), QStringLiteral("MyShop"));
}

// No QApplication is needed, as these tests show no widgets.
QTEST_GUILESS_MAIN(TestJobFileReader)
#include "tst_jobfilereader.moc"
