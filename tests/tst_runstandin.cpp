// The stand-in engine on its own, and real runs of it from the main window: the job file in the
// working folder, the lock file in the program folder, the log and the entry page.
#include <QtGlobal>
#include <QTest>

#ifndef Q_OS_WIN
#include "support/controls.h"
#include "support/differences.h"
#include "support/filebytes.h"
#include "app/mainform.h"
#include "platform/desktop/console_posix.h"
#include "platform/desktop/consolewindow_posix.h"
#include "logview/core/summary/logsummary.h"
#include "run/completionwatch.h"
#include "support/mainwindowharness.h"
#include "support/scopedenvironment.h"
#include "support/testpaths.h"
#include "support/viewlogreading.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
const QString kBuiltEngine = buildFolder() + QStringLiteral("/tests/engine/varnel-standin-engine");

// A program folder holding the stand-in as Varnel.exe, a working folder, and two input folders with
// sources, files of other kinds, and files that the test's MustNotHave leaves out.
struct EngineFixture {
    QTemporaryDir program;
    QTemporaryDir work;
    QTemporaryDir sources;
    QString output = work.filePath(QStringLiteral("Reports"));

    EngineFixture()
    {
        QFile::copy(kBuiltEngine, enginePath());
        for (const char* name : {"Web/Default.aspx", "Web/Global.asax", "Web/App/Order.vb",
                                 "Web/App/Order.Designer.vb", "Web/readme.txt", "Lib/Util.cs",
                                 "Lib/UtilTests.CS", "Lib/Util.csproj"})
            writeBytes(sources.filePath(QString::fromLatin1(name)));
    }
    QString enginePath() const { return program.filePath(QStringLiteral("Varnel.exe")); }
    QString lockPath() const { return program.filePath(QStringLiteral("Varnel.lok")); }
    QString logPath(const QString& project) const { return output + QLatin1Char('/') + project + QStringLiteral(".log"); }
    QString pagePath() const { return output + QStringLiteral("/Default.htm"); }
    QString inputFolders() const
    {
        return sources.filePath(QStringLiteral("Web")) + QLatin1Char('|') + sources.filePath(QStringLiteral("Lib"));
    }
    // A job file as the writer makes it: CR LF, bracketed keys.
    QByteArray jobFile(const QString& project, const QString& mustNotHave) const
    {
        return (QStringLiteral("#Varnel 10.2\r\n#https://www.example.com/w/Products.Varnel.asp\r\n")
                + QStringLiteral("[ProjectName] = %1\r\n[OutputFolder] = %2\r\n[InputFolder] = %3\r\n")
                      .arg(project, output, inputFolders())
                + QStringLiteral("[MustNotHave] = %1\r\n[ProjectType] = WEB\r\n[Verbose] = yes\r\n"
                                 "[CreateLogFile] = yes\r\n").arg(mustNotHave))
            .toLocal8Bit();
    }
    // Runs the engine to its end from the working folder, looking out for its lock file meanwhile.
    int runEngine(const QString& jobFileName, const QByteArray& mode, int delayMs = 0, bool* lockSeen = nullptr)
    {
        QProcess engine;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VARNEL_STANDIN_MODE"), QString::fromLatin1(mode));
        environment.insert(QStringLiteral("VARNEL_STANDIN_DELAY_MS"), QString::number(delayMs));
        engine.setProcessEnvironment(environment);
        engine.setWorkingDirectory(work.path());
        engine.start(enginePath(), {QStringLiteral("--c=") + jobFileName});
        while (!engine.waitForFinished(5))
            if (lockSeen && QFile::exists(lockPath()))
                *lockSeen = true;
        return engine.exitStatus() == QProcess::NormalExit ? engine.exitCode() : -1;
    }
};

QStringList listedFiles(const QByteArray& page)
{
    QStringList files;
    for (const QString& line : QString::fromUtf8(page).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("<li>")))
            files.append(line.mid(4, line.size() - 9));
    return files;
}

const QStringList kFilesWithoutTests{QStringLiteral("App/Order.vb"), QStringLiteral("Default.aspx"),
                                     QStringLiteral("Global.asax"), QStringLiteral("Util.cs")};

struct FormFixture {
    EngineFixture engine;
    std::unique_ptr<PosixConsole> console = std::make_unique<PosixConsole>();
    std::unique_ptr<MainWindowHarness> window;

    // The first look long enough for the engine to start and lock even in a sanitizer build on a
    // busy machine, as the real 12 s are; the watch reads nothing but the lock file.
    explicit FormFixture(int lockLeftBehindMs = Services{}.watchLockLeftBehindMs)
        : window(std::make_unique<MainWindowHarness>(HarnessSetup{
              .working = WorkingFolder::OwnFolder, .programFolder = engine.program.path(),
              .workFolder = engine.work.path(), .console = console.get(), .watchFirstIntervalMs = 2000,
              .watchPollIntervalMs = 60, .watchLockLeftBehindMs = lockLeftBehindMs}))
    {
        JobSettings& job = window->job();
        window->ui().TextProjectName->setText(QStringLiteral("Shop"));
        job.setText(Field::OutputFolder, engine.output);
        job.setList(Field::InputFolder, engine.inputFolders().split(QLatin1Char('|')));
        job.setText(Field::MustNotHave, QStringLiteral("designer|tests"));
    }
    MainForm& form() { return window->form(); }
};
} // namespace

class TestRunStandIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modes_data();
    void modes();
    void readsJobFilesAsTheReaderDoes_data();
    void readsJobFilesAsTheReaderDoes();
    void realRunFromTheMainWindow();
    void faultyEngineFromTheMainWindow_data();
    void faultyEngineFromTheMainWindow();
    void engineFinishesAfterTheConfiguratorHasGone();
    void secondRunWhileTheFirstWorks();
};

void TestRunStandIn::modes_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("lockWhileWorking");
    QTest::addColumn<bool>("lockLeft");
    QTest::addColumn<bool>("completed");
    QTest::newRow("normal") << QByteArray() << 0 << true << false << true;
    QTest::newRow("no lock") << QByteArray("no-lock") << 0 << false << false << true;
    QTest::newRow("exit non-zero") << QByteArray("exit-nonzero") << 1 << true << false << false;
    QTest::newRow("crash leaving the lock") << QByteArray("crash-leave-lock") << 70 << true << true << false;
}

void TestRunStandIn::modes()
{
    QFETCH(QByteArray, mode);
    QFETCH(int, exitCode);
    QFETCH(bool, lockWhileWorking);
    QFETCH(bool, lockLeft);
    QFETCH(bool, completed);
    EngineFixture f;
    writeBytes(f.work.filePath(QStringLiteral("Shop.ini")), f.jobFile(QStringLiteral("Shop"), QString()));

    bool lockSeen = false;
    QCOMPARE(f.runEngine(QStringLiteral("Shop.ini"), mode, 300, &lockSeen), exitCode);
    QCOMPARE(lockSeen, lockWhileWorking);
    QCOMPARE(QFile::exists(f.lockPath()), lockLeft);
    const QByteArray log = readBytes(f.logPath(QStringLiteral("Shop")));
    QVERIFY(!log.isEmpty());
    const LogSummary summary = summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), CodePage());
    QCOMPARE(summary.completed, completed);
    QCOMPARE(summary.timeTaken.has_value(), completed);
    QCOMPARE(QFile::exists(f.pagePath()), completed);
}

void TestRunStandIn::readsJobFilesAsTheReaderDoes_data()
{
    QTest::addColumn<QString>("text"); // %1 output folder, %2 input folders
    QTest::addColumn<QStringList>("listed");
    const QStringList all{QStringLiteral("App/Order.Designer.vb"), QStringLiteral("App/Order.vb"),
                          QStringLiteral("Default.aspx"), QStringLiteral("Global.asax"),
                          QStringLiteral("Util.cs"), QStringLiteral("UtilTests.CS")};
    QTest::newRow("LF line ends, keys in capitals, indented")
        << "[PROJECTNAME] = Shop\n  [outputfolder] = %1\n[InputFolder] = %2\n[mustnothave] = Designer|Tests\n"
        << kFilesWithoutTests;
    QTest::newRow("no MustNotHave leaves nothing out")
        << "[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n" << all;
    QTest::newRow("empty MustNotHave leaves nothing out")
        << "[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n[MustNotHave] = \r\n" << all;
    QTest::newRow("invalid pattern leaves nothing out")
        << "[ProjectName] = Shop\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n[MustNotHave] = (\r\n" << all;
    QTest::newRow("lines without ' = ' are skipped")
        << "[ProjectName] = Shop\r\n[ProjectName]=Other\r\n[OutputFolder] = %1\r\n[InputFolder] = %2\r\n"
           "[MustNotHave] = designer|tests\r\n"
        << kFilesWithoutTests;
}

void TestRunStandIn::readsJobFilesAsTheReaderDoes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    EngineFixture f;
    writeBytes(f.work.filePath(QStringLiteral("job.ini")), text.arg(f.output, f.inputFolders()).toLocal8Bit());

    QCOMPARE(f.runEngine(QStringLiteral("job.ini"), QByteArray()), 0);
    QStringList found = listedFiles(readBytes(f.pagePath()));
    found.sort(Qt::CaseInsensitive);
    QCOMPARE(found, listed);
    QVERIFY(QFile::exists(f.logPath(QStringLiteral("Shop"))));
}

void TestRunStandIn::realRunFromTheMainWindow()
{
    ScopedEnvironment delay("VARNEL_STANDIN_DELAY_MS", "800");
    FormFixture f;
    f.form().RunJob();

    QVERIFY(QFile::exists(f.engine.work.filePath(QStringLiteral("Shop.ini"))));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.engine.lockPath()), 5000);
    QVERIFY(!f.form().ui().CommandRunJob->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(f.console->window()
                                 && f.console->window()->text().contains(QStringLiteral("Scanning")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(f.form().ui().CommandRunJob->isEnabled(), 10000);

    QVERIFY(!QFile::exists(f.engine.lockPath()));
    QVERIFY(!watchTimer(f.form().completionWatch())->isActive());
    QVERIFY(!f.console->window());
    const QByteArray log = readBytes(f.engine.logPath(QStringLiteral("Shop")));
    QVERIFY(summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), CodePage()).completed);
    QStringList found = listedFiles(readBytes(f.engine.pagePath()));
    found.sort(Qt::CaseInsensitive);
    QCOMPARE(found, kFilesWithoutTests);
}

void TestRunStandIn::faultyEngineFromTheMainWindow_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("delayMs");
    QTest::addColumn<QString>("lastWords"); // the engine's last line in its log
    QTest::addColumn<bool>("lockLeft");
    QTest::newRow("exits at once") << QByteArray("exit-nonzero") << QByteArray("0")
                                   << "Simulated failure: no documentation was made" << false;
    // The watch's first test finds no lock and ends the run while the engine is still at work.
    QTest::newRow("never creates the lock") << QByteArray("no-lock") << QByteArray("3500")
                                            << "Documentation of project Shop" << false;
    QTest::newRow("crashes leaving the lock") << QByteArray("crash-leave-lock") << QByteArray("300")
                                              << "Simulated crash: the lock file stays behind" << true;
}

void TestRunStandIn::faultyEngineFromTheMainWindow()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, delayMs);
    QFETCH(QString, lastWords);
    QFETCH(bool, lockLeft);
    ScopedEnvironment modeSetting("VARNEL_STANDIN_MODE", mode);
    ScopedEnvironment delay("VARNEL_STANDIN_DELAY_MS", delayMs);
    FormFixture f;
    const QString log = f.engine.logPath(QStringLiteral("Shop"));
    f.form().RunJob();
    QVERIFY(!f.form().ui().CommandRunJob->isEnabled());

    if (!lockLeft) {
        QTRY_VERIFY_WITH_TIMEOUT(f.form().ui().CommandRunJob->isEnabled(), 10000);
        QVERIFY(!watchTimer(f.form().completionWatch())->isActive());
        QVERIFY(!f.console->window());
    }
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromLocal8Bit(readBytes(log)).contains(lastWords), 10000);
    QCOMPARE(QFile::exists(f.engine.lockPath()), lockLeft);
    if (lockLeft) {
        // The engine is gone, its lock is not: the console says the engine has ended, yet the run
        // goes on for the watch, however long.
        QTRY_VERIFY_WITH_TIMEOUT(!f.console->window()->clockRunning(), 5000);
        QVERIFY2(f.console->window()->text().contains(QStringLiteral("\nThe engine's process ")),
                 qPrintable(f.console->window()->text()));
        QTest::qWait(20 * 60);
        QVERIFY(!f.form().ui().CommandRunJob->isEnabled());
        QVERIFY(watchTimer(f.form().completionWatch())->isActive());
        QVERIFY(f.console->window());
        // Removing the stale lock ends it.
        QVERIFY(QFile::remove(f.engine.lockPath()));
        QTRY_VERIFY_WITH_TIMEOUT(f.form().ui().CommandRunJob->isEnabled(), 5000);
        QVERIFY(!watchTimer(f.form().completionWatch())->isActive());
        QVERIFY(!f.console->window());
    }
    const QByteArray bytes = readBytes(log);
    QCOMPARE(summariseAsViewLogReads(std::string_view(bytes.constData(), size_t(bytes.size())), CodePage()).completed,
             mode == "no-lock");
}

void TestRunStandIn::engineFinishesAfterTheConfiguratorHasGone()
{
    ScopedEnvironment delay("VARNEL_STANDIN_DELAY_MS", "1500");
    FormFixture f;
    f.form().RunJob();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.engine.lockPath()), 5000);

    // The main window and the console go, as at Quit, while the engine is still at work.
    f.window.reset();
    f.console.reset();
    QVERIFY(QFile::exists(f.engine.lockPath()));

    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(f.engine.lockPath()), 10000);
    const QByteArray log = readBytes(f.engine.logPath(QStringLiteral("Shop")));
    QVERIFY(summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), CodePage()).completed);
    QVERIFY(QFile::exists(f.engine.pagePath()));
}

// Run given again while the engine works starts a second engine in the same console, which finds
// the first one's lock file and exits at once. The lock file is the first engine's, still at work:
// the watch must not offer to remove it, and the run ends when that engine removes it.
void TestRunStandIn::secondRunWhileTheFirstWorks()
{
    ScopedEnvironment delay("VARNEL_STANDIN_DELAY_MS", "4000");
    FormFixture f(200); // the question would come 200 ms after an engine's end
    f.form().RunJob();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.engine.lockPath()), 5000);
    f.form().ui().MenuRun->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f.console->window()->text().contains(QStringLiteral("ended with exit status 3")), 5000);

    QTRY_VERIFY_WITH_TIMEOUT(f.form().ui().CommandRunJob->isEnabled(), 15000);
    QCOMPARE(f.window->prompter.questions.size(), 2); // the two Runs' own, and nothing else
    COMPARE_LISTS(f.window->prompter.errors, QStringList{});
    QVERIFY(!QFile::exists(f.engine.lockPath()));
    const QByteArray log = readBytes(f.engine.logPath(QStringLiteral("Shop")));
    QVERIFY2(summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), CodePage()).completed, log.constData());
    QVERIFY(!watchTimer(f.form().completionWatch())->isActive());
}

#else
class TestRunStandIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void posixOnly() { QSKIP("the stand-in runs are exercised on POSIX"); }
};
#endif

QTEST_MAIN(TestRunStandIn)
#include "tst_runstandin.moc"
