// A Windows engine on Linux: Varnel.exe that starts with "MZ" runs through wine from PATH, by way of
// the launcher beside the configurator (here: beside the test), which is handed the engine and its
// Windows arguments, in the same working folder and console; without wine the console says so and
// the run ends. What the engine then receives under real wine is the probe's test (tst_wineprobe).
#include <QtGlobal>
#include <QTest>

#ifndef Q_OS_WIN
#include "app/mainform.h"
#include "platform/desktop/console_posix.h"
#include "platform/desktop/consolewindow_posix.h"
#include "platform/posix/enginestart_posix.h"
#include "run/completionwatch.h"
#include "run/enginecommand.h"
#include "run/enginerun.h"
#include "support/controls.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QByteArray kWindowsProgram = QByteArray("MZ\x90\0\3\0\0\0", 8) + QByteArray(56, '\0');
const QByteArray kNativeScript = "#!/bin/sh\necho native\n";
// Stands in for wine: shows what it was asked to run, and where.
const QByteArray kFakeWine = "#!/bin/sh\nfor a in \"$@\"; do echo \"wine argument: [$a]\"; done\n"
                             "echo \"wine folder: $(pwd)\"\n";

// What the launcher is handed: the engine's path and its Windows arguments, each as hexadecimal UTF-8.
QStringList launcherArguments(const EngineCommand& command)
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/varnel-launch.exe"),
            QString::fromLatin1(command.program.toUtf8().toHex()),
            QString::fromLatin1(command.windowsArguments.toUtf8().toHex())};
}

void writeProgram(const QString& path, const QByteArray& bytes, bool executable)
{
    writeBytes(path, bytes);
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QFile::setPermissions(path, permissions);
}

// PATH holds only a folder of the test's choosing while the object lives.
struct SearchPath {
    QTemporaryDir folder;
    QByteArray previous = qgetenv("PATH");
    explicit SearchPath(bool withWine)
    {
        if (withWine)
            writeProgram(folder.filePath(QStringLiteral("wine")), kFakeWine, true);
        qputenv("PATH", folder.path().toLocal8Bit());
    }
    ~SearchPath() { qputenv("PATH", previous); }
    QString wine() const { return folder.filePath(QStringLiteral("wine")); }
};
} // namespace

class TestRunWineEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void planFollowsTheKindOfProgram_data();
    void planFollowsTheKindOfProgram();
    void windowsEngineRunsThroughWineInTheConsole();
    void runWithoutWineSaysSoAndEndsAsUsual();
    void windowsStandInRunsUnderRealWine();
};

void TestRunWineEngine::planFollowsTheKindOfProgram_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no engine file at all
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("wineOnPath");
    QTest::addColumn<bool>("throughWine");
    QTest::addColumn<QString>("problem");
    QTest::newRow("native program") << kNativeScript << true << true << false << QString();
    QTest::newRow("Windows program, wine present") << kWindowsProgram << false << true << true << QString();
    QTest::newRow("Windows program marked executable") << kWindowsProgram << true << true << true << QString();
    QTest::newRow("Windows program, no wine") << kWindowsProgram << false << false << false
                                              << "it is a Windows program, and running it here needs wine";
    QTest::newRow("native program, not executable") << kNativeScript << false << true << false
                                                    << "the file is not executable";
    QTest::newRow("no engine") << QByteArray() << false << true << false << "the file does not exist";
    QTest::newRow("one byte M") << QByteArray("M") << true << true << false << QString();
}

void TestRunWineEngine::planFollowsTheKindOfProgram()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, wineOnPath);
    QFETCH(bool, throughWine);
    QFETCH(QString, problem);
    QTemporaryDir program;
    SearchPath path(wineOnPath);
    const EngineCommand command = buildEngineCommand(program.path(), QStringLiteral("My Shop.ini"));
    if (!content.isEmpty())
        writeProgram(command.program, content, executable);

    const EngineStart start = planEngineStart(command);
    if (problem.isEmpty())
        QVERIFY2(start.problem.isEmpty(), qPrintable(start.problem));
    else
        QVERIFY2(start.problem.startsWith(problem), qPrintable(start.problem));
    if (throughWine) {
        QCOMPARE(start.program, path.wine());
        QCOMPARE(start.arguments, launcherArguments(command));
        QCOMPARE(QByteArray::fromHex(start.arguments.at(2).toLatin1()), QByteArray("--c=\"My Shop.ini\""));
    } else {
        QCOMPARE(start.program, command.program);
        QCOMPARE(start.arguments, command.arguments);
    }
}

void TestRunWineEngine::windowsEngineRunsThroughWineInTheConsole()
{
    const TestFolders folders(WorkingFolder::OwnFolder, QString());
    SearchPath path(true);
    const EngineCommand command = buildEngineCommand(folders.program(), QStringLiteral("Shop.ini"));
    writeProgram(command.program, kWindowsProgram, false);

    PosixConsole console;
    console.allocate();
    console.startEngine(command);
    EngineConsoleWindow* window = console.window();
    QTRY_VERIFY_WITH_TIMEOUT(window->text().contains(QStringLiteral("wine folder: ")), 5000);
    const QStringList launcher = launcherArguments(command);
    QVERIFY2(window->text().contains(QStringLiteral("wine argument: [%1]\nwine argument: [%2]\nwine argument: [%3]\n"
                                                    "wine folder: %4")
                                         .arg(launcher.at(0), launcher.at(1), launcher.at(2), folders.work())),
             qPrintable(window->text()));
}

void TestRunWineEngine::runWithoutWineSaysSoAndEndsAsUsual()
{
    SearchPath path(false);
    PosixConsole console;
    MainWindowHarness form(quickRunThrough(console));
    writeProgram(form.folders().programFile(QStringLiteral("Varnel.exe")), kWindowsProgram, false);
    form.ui().TextProjectName->setText(QStringLiteral("Shop"));
    form->RunJob();

    const QString text = console.window()->text();
    QVERIFY2(text.contains(QStringLiteral("is a Windows program")) && text.contains(QStringLiteral("needs wine")),
             qPrintable(text));
    QVERIFY(!form.ui().CommandRunJob->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(form.ui().CommandRunJob->isEnabled(), 5000);
    QVERIFY(form.ui().CommandQuit->isEnabled());
    QVERIFY(!console.window());
}

// The real thing: the stand-in engine built for Windows, from the Windows build's program folder,
// run by the configurator through Debian's wine in the test run's prefix.
void TestRunWineEngine::windowsStandInRunsUnderRealWine()
{
    const QString built = qEnvironmentVariable("VARNEL_WINDOWS_PROGRAM_FOLDER");
    if (built.isEmpty() || qEnvironmentVariableIsEmpty("WINEPREFIX"))
        QSKIP("no Windows build: make test sets VARNEL_WINDOWS_PROGRAM_FOLDER and WINEPREFIX when it has one");
    const TestFolders folders(WorkingFolder::OwnFolder, QString());
    for (const QString& name : QDir(built).entryList({QStringLiteral("*.dll"), QStringLiteral("Varnel.exe")}))
        QVERIFY(QFile::copy(QDir(built).filePath(name), folders.programFile(name)));
    const QString output = folders.workFile(QStringLiteral("Reports"));
    writeBytes(folders.workFile(QStringLiteral("Shop.ini")),
               QStringLiteral("[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n")
                   .arg(output, folders.work()).toLocal8Bit());
    // The first look comes long before wine is up: the watch waits for the engine's lock file.
    qputenv("VARNEL_STANDIN_DELAY_MS", "1000");
    qputenv("WINEDEBUG", "-all");

    PosixConsole console;
    CompletionWatch watch({.programFolder = folders.program(), .console = &console, .firstIntervalMs = 50,
                           .pollIntervalMs = 20});
    bool enabled = true;
    QObject::connect(&watch, &CompletionWatch::runEnded, [&] { enabled = true; });
    EngineRunWiring wiring{folders.program(), &console, &watch, [&] { enabled = false; }};
    // After the watch's own look: polling means that look found the lock file.
    bool lockSeen = false;
    QObject::connect(watchTimer(watch), &QTimer::timeout,
                     [&] { lockSeen = lockSeen || watch.state() == CompletionWatch::State::Polling; });
    StartEngineRun(wiring, QStringLiteral("Shop.ini"));
    QTRY_VERIFY_WITH_TIMEOUT(enabled, 60000);
    QVERIFY2(lockSeen, "the Windows engine kept its lock file in the program folder");
    // The job file's Unix paths reached the engine through wine's Z: drive.
    QVERIFY(readBytes(output + QStringLiteral("/Shop.log")).contains("Documentation of project"));
    QVERIFY(QFile::exists(output + QStringLiteral("/Default.htm")));
}

#else
class TestRunWineEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void posixOnly() { QSKIP("a Windows engine runs natively on Windows"); }
};
#endif

QTEST_MAIN(TestRunWineEngine)
#include "tst_runwineengine.moc"
