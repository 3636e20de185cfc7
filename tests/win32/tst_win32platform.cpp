// The Windows platform layer, run under wine: the program folder, the engine's start in the
// console, the completion watch against the Windows stand-in engine, drives, short paths, 8-bit
// text in the ANSI code page and the shell.
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "platform/programfolder.h"
#include "platform/win32/console_win32.h"
#include "platform/win32/console_win32_qt.h"
#include "platform/win32/drives_win32_qt.h"
#include "platform/win32/shell_win32.h"
#include "run/completionwatch.h"
#include "run/enginecommand.h"
#include "run/enginerun.h"
#include "results/outputcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
const char kChildSwitch[] = "--print-program-paths";

// The child's side: what the configurator would take as its program folder and the files in it.
int printProgramPaths(const char* argv0)
{
    const QString folder = executableFolder(argv0);
    WindowsConsole console;
    const QStringList lines{folder, buildEngineCommand(console.shortFolderPath(folder), {}).program,
                            EngineLockFilePath(folder), helpFilePath(folder)};
    std::fputs(qPrintable(lines.join(QLatin1Char('\n'))), stdout);
    return 0;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs from `work` and restores the current folder afterwards.
struct CurrentFolder {
    QString previous = QDir::currentPath();
    explicit CurrentFolder(const QString& work) { QDir::setCurrent(work); }
    ~CurrentFolder() { QDir::setCurrent(previous); }
};

QString binFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}
} // namespace

class TestWin32Platform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programFilesLieInTheProgramFolder_data();
    void programFilesLieInTheProgramFolder();
    void engineReceivesItsJobFileInTheWorkingFolder();
    void watchFollowsTheWindowsStandInEngine();
    void driveListHoldsTheSystemAndUnixDrives();
    void shortPathHasNoLongNames();
    void jobFileKeepsAnsiText();
    void shellReportsAMissingDocumentAsAFailure();
};

void TestWin32Platform::programFilesLieInTheProgramFolder_data()
{
    QTest::addColumn<bool>("fromOwnFolder");
    QTest::addColumn<bool>("throughPath");
    QTest::newRow("started by its path from its own folder") << true << false;
    QTest::newRow("started by its path from another folder") << false << false;
    QTest::newRow("started by its name through PATH from another folder") << false << true;
}

void TestWin32Platform::programFilesLieInTheProgramFolder()
{
    QFETCH(bool, fromOwnFolder);
    QFETCH(bool, throughPath);
    QTemporaryDir elsewhere;
    const QString self = QCoreApplication::applicationFilePath();
    QProcess child;
    child.setWorkingDirectory(fromOwnFolder ? QCoreApplication::applicationDirPath() : elsewhere.path());
    if (throughPath) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), binFolder() + QLatin1Char(';') + environment.value("PATH"));
        child.setProcessEnvironment(environment);
    }
    child.start(throughPath ? QFileInfo(self).fileName() : self, {QString::fromLatin1(kChildSwitch)});
    QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
    const QStringList lines =
        QString::fromLocal8Bit(child.readAllStandardOutput()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);

    const QString folder = binFolder();
    QVERIFY2(lines[0].compare(folder, Qt::CaseInsensitive) == 0, qPrintable(lines[0]));
    // The engine is named through the short form of the folder, and is the stand-in lying there.
    QCOMPARE(lines[1], WindowsConsole().shortFolderPath(folder) + QStringLiteral("\\Varnel.exe"));
    QVERIFY(QFileInfo(lines[1]).isFile());
    QCOMPARE(lines[2], folder + QStringLiteral("\\Varnel.lok"));
    QCOMPARE(lines[3], folder + QStringLiteral("\\Varnel.chm"));
}

void TestWin32Platform::engineReceivesItsJobFileInTheWorkingFolder()
{
    // A program folder with a long name holding spaces, as "C:\Program Files\..." would.
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("Program Folder With Spaces"));
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QFile::copy(QDir(binFolder()).filePath(QStringLiteral("argprobe.exe")),
                        QDir(program).filePath(QStringLiteral("Varnel.exe"))));
    QTemporaryDir work;
    CurrentFolder current(work.path());

    WindowsConsole console;
    const QString shortFolder = console.shortFolderPath(QDir::toNativeSeparators(program));
    console.startEngine(buildEngineCommand(shortFolder, QStringLiteral("My Shop.ini")));

    const QString received = work.filePath(QStringLiteral("received.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(readAll(received).contains("folder: "), 5000);
    const QString text = QString::fromUtf8(readAll(received));
    QVERIFY2(text.contains(QStringLiteral("\nargument: [--c=My Shop.ini]\nfolder: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("command line: \"") + shortFolder
                           + QStringLiteral("\\Varnel.exe\" --c=\"My Shop.ini\"\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("folder: ") + QDir::toNativeSeparators(work.path()), Qt::CaseInsensitive),
             qPrintable(text));
}

void TestWin32Platform::watchFollowsTheWindowsStandInEngine()
{
    QTemporaryDir work;
    CurrentFolder current(work.path());
    const QString output = QDir::toNativeSeparators(work.filePath(QStringLiteral("Reports")));
    writeAll(work.filePath(QStringLiteral("Shop.ini")),
             QStringLiteral("[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n")
                 .arg(output, QDir::toNativeSeparators(work.path())).toLocal8Bit());
    qputenv("VARNEL_STANDIN_DELAY_MS", "4000");

    WindowsConsole console;
    CompletionWatch watch(binFolder(), &console, 2000, 20);
    bool enabled = true;
    QObject::connect(&watch, &CompletionWatch::runEnded, [&] { enabled = true; });
    EngineRunWiring wiring{binFolder(), &console, &watch, [&] { enabled = false; }};
    // After the watch's own look: polling means that look found the lock file.
    bool lockSeen = false;
    QObject::connect(watch.timer(), &QTimer::timeout,
                     [&] { lockSeen = lockSeen || watch.state() == CompletionWatch::State::Polling; });
    StartEngineRun(wiring, QStringLiteral("Shop.ini"));
    QVERIFY(!enabled);
    QTRY_VERIFY_WITH_TIMEOUT(enabled, 30000);
    QVERIFY2(lockSeen, "the engine's lock file was there at the first test");
    QVERIFY(!watch.timer()->isActive());
    QVERIFY(!QFile::exists(EngineLockFilePath(binFolder())));
    QVERIFY(readAll(output + QStringLiteral("\\Shop.log")).contains("Documentation of project"));
}

void TestWin32Platform::driveListHoldsTheSystemAndUnixDrives()
{
    WindowsDriveSource source;
    QStringList names;
    for (const DriveEntry& drive : source.drives())
        names << drive.name;
    QVERIFY2(names.contains(QStringLiteral("C:")) && names.contains(QStringLiteral("Z:")), qPrintable(names.join(',')));
    QVERIFY(source.isReady(QStringLiteral("C:")));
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
    const QString text = QStringLiteral("Gr\u00f6\u00dfe 5 \u20ac");
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setText(Field::ProjectRootFolderName, text);
    QVERIFY(SaveJobFile(job, InitialiseSettings(), systemCodePage()).ok);
    const QByteArray bytes = readAll(work.filePath(QStringLiteral("Shop.ini")));
    QVERIFY2(bytes.contains("Gr\xf6\xdf" "e 5 \x80\r\n"), bytes.constData());

    JobSettings back;
    QVERIFY(LoadJobFile(back, work.filePath(QStringLiteral("Shop.ini")), work.path(), systemCodePage()).ok);
    QCOMPARE(back.text(Field::ProjectRootFolderName), text);
}

void TestWin32Platform::shellReportsAMissingDocumentAsAFailure()
{
    QTemporaryDir work;
    const QString missing = QDir::toNativeSeparators(work.filePath(QStringLiteral("Reports\\Default.htm")));
    QVERIFY(!win32::ShellOpen(nullptr, missing.toStdWString()));
}

// Under wine, QTest's own output to standard output never reaches a Unix pipe (it goes to the
// debugger channel): unless told otherwise, the results go to a file that is then printed.
int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kChildSwitch) == 0)
        return printProgramPaths(argv[0]);
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    QTemporaryDir results;
    const bool toFile = !arguments.contains(QStringLiteral("-o"));
    if (toFile)
        arguments << QStringLiteral("-o") << results.filePath(QStringLiteral("results.txt")) + QStringLiteral(",txt");
    TestWin32Platform test;
    const int status = QTest::qExec(&test, arguments);
    if (toFile)
        std::fputs(readAll(results.filePath(QStringLiteral("results.txt"))).constData(), stdout);
    return status;
}

#include "tst_win32platform.moc"
