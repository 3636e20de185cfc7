// The Windows platform layer, run under wine: the program folder, the engine's start in the
// console, the completion watch against the Windows stand-in engine, drives, short paths, 8-bit
// text in the ANSI code page, the shell and the help viewer, which say why they could not open, and
// the font engine the window program chooses.
#include "winetest.h"
#include "app/applicationarguments.h"
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "platform/attachedengine.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/win32/api/shellopen.h"
#include "platform/win32/console_win32.h"
#include "platform/win32/drives_win32.h"
#include "run/completionwatch.h"
#include "run/enginecommand.h"
#include "run/enginerun.h"
#include "links/helpfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {
// Tests the Windows platform layer with a Qt Test class whose main also serves as a child program.
// Given kChildSwitch as its only argument, main prints the program paths and exits, so
// programFilesLieInTheProgramFolder can start this same executable from other folders, or through
// PATH, and compare what it prints. Tests that change the current folder or environment variables
// undo the change through CurrentFolder, ScopedEnvironment or a scope guard when their scope ends.
// The run tests wire a WindowsConsole, a CompletionWatch and an AnsweringPrompter into
// EngineRunWiring and wait, with timeouts, for runEnded; the watch's questions are collected in
// the prompter instead of shown.
const char kChildSwitch[] = "--print-program-paths";

// The child's side: what the configurator would take as its program folder and the files in it.
int printProgramPaths(const char* argv0)
{
    // The folder is worked out from argv[0] alone; the parent starts this child by full path or by
    // bare name through PATH, and expects the same folder either way.
    const QString folder = executableFolder(argv0);
    WindowsConsole console;
    // Four lines in a fixed order: folder, engine program, lock file and help file. The parent
    // checks for exactly four and reads them by index, so adding a line here needs a matching
    // change there.
    const QStringList lines{folder, buildEngineCommand(console.shortFolderPath(folder), {}).program,
                            EngineLockFilePath(folder), helpFilePath(folder)};
    // fputs adds no trailing newline, so the parent's split on '\n' gives exactly four pieces, not
    // five with an empty last one.
    std::fputs(qPrintable(lines.join(QLatin1Char('\n'))), stdout);
    return 0;
}


// On failure QVERIFY returns from this void helper without writing; the failure is recorded, but
// the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs from `work` and restores the current folder afterwards.
struct CurrentFolder {
    // The member initialiser runs before the constructor body, so previous holds the folder from
    // before the change.
    QString previous = QDir::currentPath();
    explicit CurrentFolder(const QString& work) { QDir::setCurrent(work); }
    ~CurrentFolder() { QDir::setCurrent(previous); }
};

QString binFolder()
{
    // Native separators, so this compares character for character with the paths the code under
    // test builds, such as folder + "\\Varnel.lok".
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

// Answers every question with OK and keeps what it was asked.
struct AnsweringPrompter final : Prompter {
    QStringList questions;
    // Returning true takes the OK branch for every question. showError's text goes into the same
    // list, so tests count both kinds together.
    bool askOkCancel(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return true;
    }
    void showError(QWidget*, const QString&, const QString& text) override { questions << text; }
};

// Sets an environment variable for the programs this process starts, and takes it away afterwards.
struct ScopedEnvironment {
    QByteArray name;
    ScopedEnvironment(const char* n, const QByteArray& value) : name(n) { qputenv(n, value); }
    ~ScopedEnvironment() { qunsetenv(name.constData()); }
};
} // namespace

class TestWin32Platform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programFilesLieInTheProgramFolder_data();
    void programFilesLieInTheProgramFolder();
    void engineReceivesItsJobFileInTheWorkingFolder_data();
    void engineReceivesItsJobFileInTheWorkingFolder();
    void watchFollowsTheWindowsStandInEngine_data();
    void watchFollowsTheWindowsStandInEngine();
    void secondEngineWhileTheFirstWorks();
    void driveListHoldsTheSystemAndUnixDrives();
    void shortPathHasNoLongNames();
    void jobFileKeepsAnsiText();
    void shellSaysWhyItCouldNotOpen_data();
    void shellSaysWhyItCouldNotOpen();
    void helpViewerSaysWhyItCouldNotOpen();
    void fontEngineIsChosenUnlessTheUserChoseOne_data();
    void fontEngineIsChosenUnlessTheUserChoseOne();
};

void TestWin32Platform::programFilesLieInTheProgramFolder_data()
{
    QTest::addColumn<bool>("fromOwnFolder");
    QTest::addColumn<bool>("throughPath");
    QTest::newRow("started by its path from its own folder") << true << false;
    QTest::newRow("started by its path from another folder") << false << false;
    // This row uses the bare file name, so the child is found only because binFolder is put first
    // in PATH.
    QTest::newRow("started by its name through PATH from another folder") << false << true;
}

void TestWin32Platform::programFilesLieInTheProgramFolder()
{
    QFETCH(bool, fromOwnFolder);
    QFETCH(bool, throughPath);
    QTemporaryDir elsewhere;
    const QString self = QCoreApplication::applicationFilePath();
    QProcess child;
    // The working folder is the only difference between the first two rows. A folder derived from
    // the current directory would come out right only in the first row.
    child.setWorkingDirectory(fromOwnFolder ? QCoreApplication::applicationDirPath() : elsewhere.path());
    if (throughPath) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // PATH entries are separated by ';'. Putting binFolder first makes it win over any other
        // copy of the same name.
        environment.insert(QStringLiteral("PATH"), binFolder() + QLatin1Char(';') + environment.value("PATH"));
        child.setProcessEnvironment(environment);
    }
    child.start(throughPath ? QFileInfo(self).fileName() : self, {QString::fromLatin1(kChildSwitch)});
    QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
    const QStringList lines =
        QString::fromLocal8Bit(child.readAllStandardOutput()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);

    const QString folder = binFolder();
    // Compared without case, because Windows file names ignore case and the folder may come back
    // in a different case than applicationDirPath gives.
    QVERIFY2(lines[0].compare(folder, Qt::CaseInsensitive) == 0, qPrintable(lines[0]));
    // The engine is named through the short form of the folder, and is the stand-in lying there.
    QCOMPARE(lines[1], WindowsConsole().shortFolderPath(folder) + QStringLiteral("\\Varnel.exe"));
    // isFile, checked through the short path, shows that the short form names a real file and is
    // not just a string of the right shape.
    QVERIFY(QFileInfo(lines[1]).isFile());
    QCOMPARE(lines[2], folder + QStringLiteral("\\Varnel.lok"));
    QCOMPARE(lines[3], folder + QStringLiteral("\\Varnel.chm"));
}

void TestWin32Platform::engineReceivesItsJobFileInTheWorkingFolder_data()
{
    QTest::addColumn<bool>("commandLineRun");
    QTest::newRow("Run in the window") << false;
    QTest::newRow("--run") << true;
}

// Both starts give the engine the same whole raw command line, the path quoted, one space.
void TestWin32Platform::engineReceivesItsJobFileInTheWorkingFolder()
{
    QFETCH(bool, commandLineRun);
    // A program folder with a long name holding spaces, as "C:\Program Files\..." would.
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("Program Folder With Spaces"));
    QVERIFY(QDir().mkpath(program));
    // argprobe.exe is copied under the engine's name into a folder whose name has spaces.
    // received.txt then shows the exact command line and working folder it got.
    QVERIFY(QFile::copy(QDir(binFolder()).filePath(QStringLiteral("argprobe.exe")),
                        QDir(program).filePath(QStringLiteral("Varnel.exe"))));
    QTemporaryDir work;
    CurrentFolder current(work.path());

    WindowsConsole console;
    AttachedEngine attached;
    // The expected command line below holds this short form, quoted.
    const QString shortFolder = console.shortFolderPath(QDir::toNativeSeparators(program));
    const EngineCommand command = buildEngineCommand(shortFolder, QStringLiteral("My Shop.ini"));
    if (commandLineRun)
        QCOMPARE(attached.start(command), QString());
    else
        console.startEngine(command);

    const QString received = work.filePath(QStringLiteral("received.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 20000);
    // The file is first waited for, then its "folder: " line, because the probe may still be
    // writing when the file first appears.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(received).contains("folder: "), 5000);
    const QString text = QString::fromUtf8(readAll(received));
    // The parsed argument has lost the quotes around My Shop.ini, while the raw command line
    // checked next keeps them.
    QVERIFY2(text.contains(QStringLiteral("\nargument: [--c=My Shop.ini]\nfolder: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("command line: \"") + shortFolder
                           + QStringLiteral("\\Varnel.exe\" --c=\"My Shop.ini\"\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("folder: ") + QDir::toNativeSeparators(work.path()), Qt::CaseInsensitive),
             qPrintable(text));
}

void TestWin32Platform::watchFollowsTheWindowsStandInEngine_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("ending");
    QTest::newRow("completes") << QByteArray() << QStringLiteral("ended with exit status 0");
    // An empty mode lets the engine complete. The crash mode ends it with status 70 and leaves its
    // lock file, which the watch must ask about exactly once.
    QTest::newRow("crashes, leaving its lock file") << QByteArray("crash-leave-lock")
                                                    << QStringLiteral("ended with exit status 70");
}

// The first look comes before the engine has made its lock file: the watch keeps the process
// handle and waits for it. An engine that ended but left its lock file is asked about.
void TestWin32Platform::watchFollowsTheWindowsStandInEngine()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, ending);
    QTemporaryDir work;
    CurrentFolder current(work.path());
    const QString output = QDir::toNativeSeparators(work.filePath(QStringLiteral("Reports")));
    writeAll(work.filePath(QStringLiteral("Shop.ini")),
             QStringLiteral("[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n")
                 .arg(output, QDir::toNativeSeparators(work.path())).toLocal8Bit());
    // The 1000 ms delay makes the watch's first look, 1 ms after the start, come before the lock
    // file exists, and the states check below relies on that.
    const ScopedEnvironment delay("VARNEL_STANDIN_DELAY_MS", "1000");
    const ScopedEnvironment standInMode("VARNEL_STANDIN_MODE", mode);

    WindowsConsole console;
    AnsweringPrompter prompter;
    // Short intervals keep the test fast: a first look after 1 ms, polls every 20 ms, and 200 ms
    // before a lock file left by an ended engine is asked about.
    CompletionWatch watch({.programFolder = binFolder(), .console = &console, .firstIntervalMs = 1,
                           .pollIntervalMs = 20, .lockLeftBehindMs = 200, .prompter = &prompter});
    bool enabled = true;
    QObject::connect(&watch, &CompletionWatch::runEnded, [&] { enabled = true; });
    // The last member runs when a run starts and clears enabled; runEnded sets it again, as a Run
    // button would be disabled and then enabled.
    EngineRunWiring wiring{binFolder(), &console, &watch, [&] { enabled = false; }};
    // After the watch's own look: polling means that look found the lock file.
    QList<CompletionWatch::State> states;
    // Found by object name, so renaming the watch's timer breaks this test.
    const QTimer* timer = watch.findChild<QTimer*>(QStringLiteral("TimerTWU"));
    QVERIFY(timer);
    QObject::connect(timer, &QTimer::timeout, [&] { states << watch.state(); });
    StartEngineRun(wiring, QStringLiteral("Shop.ini"));
    QVERIFY(!enabled);
    QTRY_VERIFY_WITH_TIMEOUT(enabled, 30000);
    // The first tick must find no lock file yet. This shows the watch kept waiting on the process
    // instead of ending the run at once.
    QVERIFY(!states.isEmpty() && states.first() == CompletionWatch::State::AwaitingLock);
    QVERIFY2(states.contains(CompletionWatch::State::Polling), "the watch waited for the engine's lock file");
    QVERIFY(!timer->isActive());
    // Checked in both rows: even after the crash, the lock file is gone by the time runEnded
    // fired.
    QVERIFY(!QFile::exists(EngineLockFilePath(binFolder())));
    QCOMPARE(prompter.questions.size(), mode.isEmpty() ? 0 : 1);
    if (!mode.isEmpty())
        QVERIFY2(prompter.questions.first().contains(ending) && prompter.questions.first().contains(
                     EngineLockFilePath(binFolder())), qPrintable(prompter.questions.first()));
    // The console's ending text is waited for separately, because it may be filled in after
    // runEnded.
    QTRY_COMPARE_WITH_TIMEOUT(console.engineProcess().ending, ending, 10000);
    if (mode.isEmpty())
        QVERIFY(readAll(output + QStringLiteral("\\Shop.log")).contains("Documentation of project"));
}

// Run given again during a run: the second stand-in finds the first one's lock file and exits at
// once with status 3. The lock file is the first engine's, still at work: nothing is asked, and the
// run ends when that engine removes it. The console then reports the engine that ended last.
void TestWin32Platform::secondEngineWhileTheFirstWorks()
{
    QTemporaryDir work;
    CurrentFolder current(work.path());
    const QString output = QDir::toNativeSeparators(work.filePath(QStringLiteral("Reports")));
    writeAll(work.filePath(QStringLiteral("Shop.ini")),
             QStringLiteral("[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n")
                 .arg(output, QDir::toNativeSeparators(work.path())).toLocal8Bit());
    // 6000 ms keeps the first engine at work long enough for the second start to find its lock
    // file.
    const ScopedEnvironment delay("VARNEL_STANDIN_DELAY_MS", "6000");
    const ScopedEnvironment standInMode("VARNEL_STANDIN_MODE", QByteArray());

    WindowsConsole console;
    AnsweringPrompter prompter;
    CompletionWatch watch({.programFolder = binFolder(), .console = &console, .firstIntervalMs = 1,
                           .pollIntervalMs = 20, .lockLeftBehindMs = 200, .prompter = &prompter});
    bool enabled = true;
    QObject::connect(&watch, &CompletionWatch::runEnded, [&] { enabled = true; });
    EngineRunWiring wiring{binFolder(), &console, &watch, [&] { enabled = false; }};
    StartEngineRun(wiring, QStringLiteral("Shop.ini"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(EngineLockFilePath(binFolder())), 30000);
    // Started while the lock file exists. The second engine exits at once, yet the run ends only
    // after the first engine removes its lock file.
    StartEngineRun(wiring, QStringLiteral("Shop.ini"));

    QTRY_VERIFY_WITH_TIMEOUT(enabled, 60000);
    QCOMPARE(prompter.questions, QStringList());
    QVERIFY(!QFile::exists(EngineLockFilePath(binFolder())));
    QVERIFY(readAll(output + QStringLiteral("\\Shop.log")).contains("Documentation of project"));
    // Status 0 belongs to the first engine, which ended last. Status 3 here would mean the console
    // reported the second engine.
    QTRY_COMPARE_WITH_TIMEOUT(console.engineProcess().ending, QStringLiteral("ended with exit status 0"), 10000);
}

void TestWin32Platform::driveListHoldsTheSystemAndUnixDrives()
{
    WindowsDriveSource source;
    QStringList names;
    for (const DriveEntry& drive : source.drives())
        names << drive.name;
    QVERIFY2(names.contains(QStringLiteral("C:")) && names.contains(QStringLiteral("Z:")), qPrintable(names.join(',')));
    QVERIFY(source.isReady(QStringLiteral("C:")));
    // Checks only the first letter from D: to Y: that is not listed. If every letter is listed,
    // nothing is checked beyond C: and Z:.
    for (char letter = 'D'; letter <= 'Y'; ++letter) {
        const QString name = QChar::fromLatin1(letter) + QStringLiteral(":");
        if (!names.contains(name)) {
            QVERIFY2(!source.isReady(name), qPrintable(name));
            break;
        }
    }
}

void TestWin32Platform::shortPathHasNoLongNames()
{
    QTemporaryDir root;
    const QString longPath = QDir::toNativeSeparators(root.filePath(QStringLiteral("A Long Folder Name")));
    QVERIFY(QDir().mkpath(longPath));
    WindowsConsole console;
    const QString shortPath = console.shortFolderPath(longPath);
    QVERIFY2(!shortPath.contains(QLatin1Char(' ')), qPrintable(shortPath));
    const QString last = shortPath.section(QLatin1Char('\\'), -1);
    // The last part of an 8.3 short name: at most eight characters, because this folder has no
    // extension, with a tilde, as in ALONGF~1.
    QVERIFY2(last.size() <= 8 && last.contains(QLatin1Char('~')), qPrintable(shortPath));
    // The short path names the same folder: a file put there by its long name is seen through it.
    writeAll(longPath + QStringLiteral("\\marker.txt"), "here");
    QCOMPARE(readAll(shortPath + QStringLiteral("\\marker.txt")), QByteArray("here"));
    // A folder that does not exist has no short form: the path comes back as it was.
    const QString missing = longPath + QStringLiteral("\\Not There At All");
    QCOMPARE(console.shortFolderPath(missing), missing);
}

void TestWin32Platform::jobFileKeepsAnsiText()
{
    QTemporaryDir work;
    CurrentFolder current(work.path());
    // ö, ß and € all exist in code page 1252, where € is 0x80, as the byte check below expects of
    // the system code page.
    const QString text = QStringLiteral("Gr\u00f6\u00dfe 5 \u20ac");
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setText(Field::ProjectRootFolderName, text);
    QVERIFY(SaveJobFile(job, InitialiseSettings(), systemCodePage()).ok);
    const QByteArray bytes = readAll(work.filePath(QStringLiteral("Shop.ini")));
    // The literal is split so that "e" is not read as part of the \xdf hex escape.
    QVERIFY2(bytes.contains("Gr\xf6\xdf" "e 5 \x80\r\n"), bytes.constData());

    JobSettings back;
    QVERIFY(LoadJobFile(back, work.filePath(QStringLiteral("Shop.ini")), work.path(), systemCodePage()).ok);
    QCOMPARE(back.text(Field::ProjectRootFolderName), text);
}

void TestWin32Platform::shellSaysWhyItCouldNotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // The system's own words for a missing file: "The system cannot find the file specified." on
    // Windows, "File not found." under wine.
    QTest::newRow("a missing file") << QStringLiteral("Reports\\Default.htm") << QStringLiteral("not found|cannot find");
    QTest::newRow("a file no program is associated with")
        << QStringLiteral("report.varnel-nothing") << QStringLiteral("^no program is associated with this kind of file$");
}

void TestWin32Platform::shellSaysWhyItCouldNotOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir work;
    // The file exists in both rows, but only the second row names it. The first names a path under
    // a Reports folder that is never created.
    writeAll(work.filePath(QStringLiteral("report.varnel-nothing")), "no program opens this");
    const QString document = QDir::toNativeSeparators(work.filePath(name));
    std::wstring said;
    // ShellOpen returns false and fills said with the reason, which is matched against the row's
    // pattern, ignoring case.
    QVERIFY(!win32::ShellOpen(nullptr, document.toStdWString(), said));
    const QString text = QString::fromStdWString(said);
    QVERIFY2(text.contains(QRegularExpression(reason, QRegularExpression::CaseInsensitiveOption)), qPrintable(text));
}

void TestWin32Platform::helpViewerSaysWhyItCouldNotOpen()
{
    QTemporaryDir work;
    std::wstring said;
    const QString missing = QDir::toNativeSeparators(work.filePath(QStringLiteral("Varnel.chm")));
    QVERIFY(!win32::HtmlHelpDisplayTopic(nullptr, missing.toStdWString(), said));
    const QString text = QString::fromStdWString(said);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("not found|cannot find"),
                                              QRegularExpression::CaseInsensitiveOption)), qPrintable(text));
}

void TestWin32Platform::fontEngineIsChosenUnlessTheUserChoseOne_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QStringList>("expected");
    // The argument pair inserted right after the program name when the user has chosen no
    // platform.
    const QStringList freetype{"-platform", "windows:fontengine=freetype"};
    QTest::newRow("nothing chosen") << QStringList{"V.exe"} << QByteArray() << QStringList{"V.exe"} + freetype;
    QTest::newRow("other options stay")
        << QStringList{"V.exe", "-style", "fusion"} << QByteArray()
        << QStringList{"V.exe"} + freetype + QStringList{"-style", "fusion"};
    QTest::newRow("-platform given") << QStringList{"V.exe", "-platform", "windows:fontengine=gdi"} << QByteArray()
                                     << QStringList{"V.exe", "-platform", "windows:fontengine=gdi"};
    // A --platform that only sets darkmode still counts as a choice, so no font engine is added.
    QTest::newRow("--platform given") << QStringList{"V.exe", "--platform", "windows:darkmode=2"} << QByteArray()
                                      << QStringList{"V.exe", "--platform", "windows:darkmode=2"};
    // QT_QPA_PLATFORM counts as a choice even though it names no font engine.
    QTest::newRow("QT_QPA_PLATFORM set") << QStringList{"V.exe"} << QByteArray("windows:darkmode=1")
                                         << QStringList{"V.exe"};
}

void TestWin32Platform::fontEngineIsChosenUnlessTheUserChoseOne()
{
    QFETCH(QStringList, given);
    QFETCH(QByteArray, environment);
    QFETCH(QStringList, expected);
    // qgetenv returns a null array when the variable is unset; the guard uses this to tell unset
    // apart from set to empty.
    const QByteArray before = qgetenv("QT_QPA_PLATFORM");
    const auto restore = qScopeGuard([&] {
        if (before.isNull())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", before);
    });
    if (environment.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", environment);
    // The pointers in argv point into these byte arrays, so they must outlive argv. bytes is
    // filled completely before any pointer is taken, so no reallocation moves them.
    std::vector<QByteArray> bytes;
    for (const QString& argument : given)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    // Ends with nullptr as a C main's argv does; the last check expects ApplicationArguments to
    // keep that ending.
    argv.push_back(nullptr);

    ApplicationArguments arguments(int(given.size()), argv.data());
    QStringList got;
    for (int i = 0; i < arguments.argc(); ++i)
        got << QString::fromLocal8Bit(arguments.argv()[i]);
    QCOMPARE(got, expected);
    QCOMPARE(arguments.argv()[arguments.argc()], nullptr);
}

int main(int argc, char* argv[])
{
    // Checked before QCoreApplication exists, so the child prints and exits without starting the
    // test run.
    if (argc == 2 && qstrcmp(argv[1], kChildSwitch) == 0)
        return printProgramPaths(argv[0]);
    QCoreApplication app(argc, argv);
    TestWin32Platform test;
    return execUnderWine(test, app.arguments());
}

#include "tst_win32platform.moc"
