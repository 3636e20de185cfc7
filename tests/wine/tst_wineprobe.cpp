// A Windows engine on Linux, on the real path: the probe engine (engineprobe.cpp), a Windows program
// built with mingw, runs under Debian's wine through the launcher beside the configurator and
// records what it receives, read as a classic Windows engine reads it. Every start, Run in the window
// and --run, gives it the raw command line that Windows gives it; the launcher passes the exit status
// on and takes the engine down when it is ended itself; the completion watch waits for wine's slow
// start, and asks about a lock file that an ended engine left behind; every folder of the job
// reaches the engine as it was set, in the code page wine gives it for the locale, or is refused;
// and what the engine writes in its console's code page reads right in the console window.
#include <QtGlobal>
#include <QTest>

#ifndef Q_OS_WIN
#include "app/mainform.h"
#include "job/jobsettings.h"
#include "logview/widgets/logfindbar.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "platform/desktop/console_posix.h"
#include "platform/desktop/consolewindow_posix.h"
#include "platform/posix/enginestart_posix.h"
#include "run/completionwatch.h"
#include "run/enginecodepage.h"
#include "run/enginecommand.h"
#include "support/controls.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"
#include "support/scopedenvironment.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <csignal>
#include <sys/wait.h>

namespace {
const QString kProbe = QStringLiteral(VARNEL_ENGINE_PROBE);
const QString kLauncher = QStringLiteral(VARNEL_WINE_LAUNCHER);
const QString kBuiltProgram = QStringLiteral(VARNEL_BINARY_DIR "/src/app/varnel");
// Locales made with localedef, once per build folder, where glibc finds them through LOCPATH: wine
// reaches Unix file names beyond ASCII only in a locale that exists (then they are UTF-8).
const QString kLocales = QStringLiteral(VARNEL_LOCALE_FOLDER);
const char* const kMadeLocales[] = {"ru_RU", "ja_JP", "pl_PL"};
// Wine's first start in a fresh prefix takes 10 to 20 s, more on a busy machine.
constexpr int kWineMs = 120000;

// What the probe wrote in its working folder: one "key: value" line per fact.
struct ProbeRecord {
    QStringList lines;
    explicit ProbeRecord(const QString& workFolder)
        : lines(QString::fromUtf8(readBytes(QDir(workFolder).filePath(QStringLiteral("probe.txt"))))
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
    }
    QString value(const QString& key) const
    {
        for (const QString& line : lines)
            if (line.startsWith(key + QStringLiteral(": ")))
                return line.mid(key.size() + 2);
        return {};
    }
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// The raw command line that Windows gives the engine, for the probe's own short folder.
QString expectedLine(const ProbeRecord& record, const QString& jobFileName)
{
    return QLatin1Char('"') + record.value(QStringLiteral("short folder")) + QStringLiteral("\\Varnel.exe\" --c=\"")
           + jobFileName + QLatin1Char('"');
}

// Unix processes of the probe or the launcher started while `token` was in the environment.
QList<qint64> probeProcesses(const QByteArray& token)
{
    QList<qint64> found;
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.fileName().toLongLong(&isNumber);
        if (!isNumber)
            continue;
        const QByteArray command = readBytes(entry.filePath() + QStringLiteral("/cmdline")).toLower();
        const bool ours = command.contains("varnel.exe") || command.contains("varnel-launch.exe");
        if (ours && readBytes(entry.filePath() + QStringLiteral("/environ")).contains("VARNEL_PROBE_TOKEN=" + token))
            found.append(pid);
    }
    return found;
}

// Marks the probes and launchers started while it lives; a failing test leaves none of them behind.
struct ProbeMark {
    QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    ScopedEnvironment mark{"VARNEL_PROBE_TOKEN", token};
    ~ProbeMark()
    {
        for (const qint64 pid : probeProcesses(token))
            ::kill(pid_t(pid), SIGKILL);
    }
    QList<qint64> running() const { return probeProcesses(token); }
};

// A program folder whose name holds spaces, with the probe as its engine, and a working folder.
struct ProbeFolders {
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("Program Folder"));
    QString work = root.filePath(QStringLiteral("work"));
    ProbeMark probes; // after the folders, so that it goes first
    ProbeFolders()
    {
        QDir().mkpath(program);
        QDir().mkpath(work);
        QFile::copy(kProbe, QDir(program).filePath(QStringLiteral("Varnel.exe")));
    }
    QString lockPath() const { return EngineLockFilePath(program); }
    // Starts varnel --run on a job file, from a copy of the configurator and its launcher beside the
    // probe, as a user's program folder holds them.
    void startCommandLineRun(QProcess& run, const QStringList& options = {}) const
    {
        const QString varnel = QDir(program).filePath(QStringLiteral("varnel"));
        QFile::copy(kBuiltProgram, varnel);
        QFile::copy(kLauncher, QDir(program).filePath(QString::fromLatin1(kWineLauncherFileName)));
        const QString job = QDir(work).filePath(QStringLiteral("job.ini"));
        writeBytes(job, "[ProjectName] = Shop\r\n");
        run.setWorkingDirectory(work);
        run.start(varnel, QStringList{QStringLiteral("--run"), job} + options);
    }
};

// The main window with a real console on `folders`, its watch quick: wine is not up within its
// first look.
HarnessSetup probeWindow(const ProbeFolders& folders, PosixConsole& console, int lockLeftBehindMs)
{
    return {.working = WorkingFolder::OwnFolder, .programFolder = folders.program, .workFolder = folders.work,
            .console = &console, .watchFirstIntervalMs = 20, .watchPollIntervalMs = 10,
            .watchLockLeftBehindMs = lockLeftBehindMs};
}
} // namespace

class TestWineProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowRunGivesTheRawCommandLine_data();
    void windowRunGivesTheRawCommandLine();
    void consoleShowsTheEngineOutputAndExitStatus();
    void commandLineRunGivesTheRawCommandLine();
    void endingTheLauncherEndsTheEngine_data();
    void endingTheLauncherEndsTheEngine();
    void lockLeftBehindIsAskedAbout();
    void foldersReachTheEngine_data();
    void foldersReachTheEngine();
    void logReadsInTheEnginesCodePage_data();
    void logReadsInTheEnginesCodePage();
    void consoleShowsWhatTheEngineWritesInItsCodePage_data();
    void consoleShowsWhatTheEngineWritesInItsCodePage();
};

void TestWineProbe::initTestCase()
{
    for (const QString& built : {kProbe, kLauncher, kBuiltProgram})
        if (!QFileInfo(built).isFile())
            QFAIL(qPrintable(QStringLiteral("build it first: %1").arg(built)));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty(), "wine is not on PATH");
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QStringLiteral(VARNEL_WINE_PREFIX);
    QVERIFY2(QFileInfo::exists(prefix + QStringLiteral("/system.reg")),
             qPrintable(QStringLiteral("no wine prefix %1: the wine_prefix_linux test makes it").arg(prefix)));
    qputenv("WINEPREFIX", prefix.toLocal8Bit());
    qputenv("WINEDEBUG", "-all");
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    QStringList made{kLocales};
    for (const char* locale : kMadeLocales)
        made << QLatin1String(locale);
    QProcess locales;
    locales.start(QStringLiteral(VARNEL_SOURCE_DIR "/scripts/make-locales.sh"), made);
    QVERIFY(locales.waitForFinished(300000));
    for (const char* locale : kMadeLocales)
        QVERIFY2(QFileInfo::exists(kLocales + QLatin1Char('/') + QLatin1String(locale) + QStringLiteral(".UTF-8/LC_CTYPE")),
                 locales.readAllStandardError().constData());
}

void TestWineProbe::windowRunGivesTheRawCommandLine_data()
{
    QTest::addColumn<QString>("project");
    QTest::newRow("plain name") << QStringLiteral("Shop");
    QTest::newRow("name beyond ASCII") << QStringLiteral("M\u00fcller");
}

// Run in the window: the exact line, the job file read from the working folder, and an engine that
// makes its lock file only long after the watch's first look (as a first start under wine does):
// the buttons stay grey from the start until the lock file has come and gone.
void TestWineProbe::windowRunGivesTheRawCommandLine()
{
    QFETCH(QString, project);
    ProbeFolders folders;
    PosixConsole console;
    MainWindowHarness window(probeWindow(folders, console, 600000));
    ScopedEnvironment lock("VARNEL_PROBE_LOCK_MS", "500");
    ScopedEnvironment late("VARNEL_PROBE_LOCK_AFTER_MS", "1500");
    QStringList statesAfterLooks;
    bool greyWhileWatching = true;
    bool lockSeen = false;
    QObject::connect(watchTimer(window->completionWatch()), &QTimer::timeout, [&] {
        const CompletionWatch::State state = window->completionWatch().state();
        statesAfterLooks << QString::number(int(state));
        lockSeen = lockSeen || QFile::exists(folders.lockPath());
        if (state != CompletionWatch::State::Idle)
            greyWhileWatching = greyWhileWatching && !window.ui().CommandRunJob->isEnabled();
    });
    window.ui().TextProjectName->setText(project);
    window->RunJob();

    QTRY_VERIFY_WITH_TIMEOUT(window.ui().CommandRunJob->isEnabled(), kWineMs);
    QVERIFY(lockSeen);
    QVERIFY(!QFile::exists(folders.lockPath()));
    QVERIFY(greyWhileWatching);
    // The first look found no lock file yet, the watch waited for it, then polled until it was gone.
    const QString awaiting = QString::number(int(CompletionWatch::State::AwaitingLock));
    const QString polling = QString::number(int(CompletionWatch::State::Polling));
    QVERIFY2(statesAfterLooks.value(0) == awaiting, qPrintable(statesAfterLooks.join(',')));
    QVERIFY2(statesAfterLooks.indexOf(polling) > statesAfterLooks.lastIndexOf(awaiting),
             qPrintable(statesAfterLooks.join(',')));
    QVERIFY2(statesAfterLooks.count(awaiting) > 20, qPrintable(statesAfterLooks.join(',')));

    const ProbeRecord record(folders.work);
    const QString shortFolder = record.value(QStringLiteral("short folder"));
    QVERIFY2(shortFolder.startsWith(QStringLiteral("Z:\\")) && !shortFolder.contains(QLatin1Char(' ')),
             qPrintable(record.text()));
    QCOMPARE(record.value(QStringLiteral("command line")), expectedLine(record, project + QStringLiteral(".ini")));
    QCOMPARE(record.value(QStringLiteral("folder")), QStringLiteral("Z:") + QDir::toNativeSeparators(folders.work).replace(QLatin1Char('/'), QLatin1Char('\\')));
    QCOMPARE(record.value(QStringLiteral("job bytes")).toLatin1(),
             readBytes(QDir(folders.work).filePath(project + QStringLiteral(".ini"))).toHex());
}

void TestWineProbe::consoleShowsTheEngineOutputAndExitStatus()
{
    ProbeFolders folders;
    const TestFolders current(WorkingFolder::OwnFolder, folders.program, folders.work);
    ScopedEnvironment exitStatus("VARNEL_PROBE_EXIT", "3");
    PosixConsole console;
    console.allocate();
    console.startEngine(buildEngineCommand(folders.program, QStringLiteral("Shop.ini")));
    QVERIFY(console.engineProcess().running);

    const QString ending = QStringLiteral("The engine's process ended with exit status 3.");
    QTRY_VERIFY_WITH_TIMEOUT(console.window()->text().contains(ending), kWineMs);
    QVERIFY2(console.window()->text().startsWith(QStringLiteral("probe: done\n")), qPrintable(console.window()->text()));
    const EngineProcessState state = console.engineProcess();
    QVERIFY(!state.running);
    QCOMPARE(state.ending, QStringLiteral("ended with exit status 3"));
}

// varnel --run from a program folder that holds the configurator, its launcher and the probe.
void TestWineProbe::commandLineRunGivesTheRawCommandLine()
{
    ProbeFolders folders;
    QProcess run;
    folders.startCommandLineRun(run);
    QVERIFY(run.waitForFinished(kWineMs));

    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 1); // the probe writes no log
    const QByteArray out = run.readAllStandardOutput();
    QVERIFY2(out.startsWith("probe: done\r\n"), (out + run.readAllStandardError()).constData());
    const ProbeRecord record(folders.work);
    QCOMPARE(record.value(QStringLiteral("command line")), expectedLine(record, QStringLiteral("Shop.ini")));
    QVERIFY(readBytes(QDir(folders.work).filePath(QStringLiteral("Shop.ini"))).startsWith("#Varnel"));
}

void TestWineProbe::endingTheLauncherEndsTheEngine_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the time limit of --run") << QStringLiteral("timeout");
    QTest::newRow("Ctrl+C on --run") << QStringLiteral("interrupt");
    QTest::newRow("the launcher killed alone") << QStringLiteral("kill launcher");
}

// An engine that never ends goes with its launcher: a time limit, Ctrl+C, or the launcher killed on
// its own (then its job object ends the engine).
void TestWineProbe::endingTheLauncherEndsTheEngine()
{
    QFETCH(QString, how);
    ProbeFolders folders;
    ScopedEnvironment hang("VARNEL_PROBE_HANG", "1");
    const QString started = QDir(folders.work).filePath(QStringLiteral("probe.txt"));

    if (how == QLatin1String("kill launcher")) {
        const TestFolders current(WorkingFolder::OwnFolder, folders.program, folders.work);
        QString problem;
        const pid_t launcher = startEngineChild(buildEngineCommand(folders.program, QStringLiteral("Shop.ini")),
                                                ChildStart{}, &problem);
        QVERIFY2(launcher > 0, qPrintable(problem));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), kWineMs);
        QTRY_COMPARE_WITH_TIMEOUT(folders.probes.running().size(), 2, 10000);
        ::kill(launcher, SIGKILL);
        ::waitpid(launcher, nullptr, 0);
    } else {
        QProcess run;
        const bool timeout = how == QLatin1String("timeout");
        folders.startCommandLineRun(run, timeout ? QStringList{QStringLiteral("--timeout"), QStringLiteral("8")}
                                                 : QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), kWineMs);
        if (!timeout)
            ::kill(pid_t(run.processId()), SIGINT);
        QVERIFY(run.waitForFinished(kWineMs));
        if (timeout)
            QCOMPARE(run.exitCode(), 3);
        else
            QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    }
    QTRY_VERIFY_WITH_TIMEOUT(folders.probes.running().isEmpty(), 10000);
}

// A crashed engine's lock file under wine: the question names the file and the exit status, and OK
// gives the buttons back.
void TestWineProbe::lockLeftBehindIsAskedAbout()
{
    ProbeFolders folders;
    PosixConsole console;
    MainWindowHarness window(probeWindow(folders, console, 300));
    ScopedEnvironment lock("VARNEL_PROBE_LOCK_MS", "0");
    ScopedEnvironment leave("VARNEL_PROBE_LEAVE_LOCK", "1");
    ScopedEnvironment exitStatus("VARNEL_PROBE_EXIT", "5");
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    window->RunJob();

    QTRY_VERIFY_WITH_TIMEOUT(window.ui().CommandRunJob->isEnabled(), kWineMs);
    QCOMPARE(window.prompter.questions.size(), 2); // Run's question, then the lock file's
    const QString question = window.prompter.questions.last();
    QVERIFY2(question.contains(folders.lockPath()), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("ended with exit status 5")), qPrintable(question));
    QVERIFY(!QFile::exists(folders.lockPath()));
}

void TestWineProbe::foldersReachTheEngine_data()
{
    QTest::addColumn<QByteArray>("locale"); // LC_ALL for the configurator and wine
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<uint>("codePage");     // 0: the job is refused
    QTest::newRow("M\u00fcller, C.UTF-8") << QByteArray("C.UTF-8") << QStringLiteral("M\u00fcller") << 1252u;
    QTest::newRow("Cyrillic, English locale: refused") << QByteArray("en_US.UTF-8")
                                                       << QStringLiteral("\u041c\u0438\u0440") << 0u;
    QTest::newRow("Cyrillic, Russian locale") << QByteArray("ru_RU.UTF-8") << QStringLiteral("\u041c\u0438\u0440")
                                              << 1251u;
}

// The input, component and output folders of a job, found by the engine under wine as it reads its
// job file; or, where its code page cannot hold their names, the job refused before anything starts.
void TestWineProbe::foldersReachTheEngine()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, folderName);
    QFETCH(uint, codePage);
    ProbeFolders folders;
    const QString folder = QDir(folders.work).filePath(folderName);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Bin")));
    const ScopedEnvironment localeSetting("LC_ALL", locale);
    const ScopedEnvironment localeFolder("LOCPATH", kLocales.toLocal8Bit());
    PosixConsole console;
    MainWindowHarness window(probeWindow(folders, console, 600000));
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    window.job().setList(Field::InputFolder, {folder});
    window.job().setList(Field::ComponentPath, {folder + QStringLiteral("/Bin")});
    window.job().setText(Field::OutputFolder, folder);
    window->RunJob();

    if (codePage == 0) {
        QCOMPARE(window.prompter.errors.size(), 1);
        const QString error = window.prompter.errors.first();
        // Named as the window shows it, with the locale that the next row shows working, through the
        // variable that decides (LC_ALL here), the locale being there (LOCPATH).
        const QRegularExpression named(QStringLiteral("The setting \"(Input Folders|Component Folders|Output Folder)\".* "
                                                      "holds the character \"") + folderName.left(1));
        QVERIFY2(named.match(error).hasMatch(), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("Rename the folder, or start Varnel in a locale whose code page holds it, "
                                               "such as LC_ALL=ru_RU.UTF-8.")),
                 qPrintable(error));
        QVERIFY(window.prompter.questions.isEmpty());
        QVERIFY(!console.window());
        QVERIFY(window.ui().CommandRunJob->isEnabled());
        QVERIFY(!QFile::exists(QDir(folders.work).filePath(QStringLiteral("Shop.ini"))));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.ui().CommandRunJob->isEnabled(), kWineMs);
    const ProbeRecord record(folders.work);
    QCOMPARE(record.value(QStringLiteral("code page")).toUInt(), codePage);
    QStringList found;
    for (const QString& line : record.lines)
        if (line.startsWith(QStringLiteral("found: ")) || line.startsWith(QStringLiteral("missing: ")))
            found << line;
    found.sort();
    QCOMPARE(found, QStringList({QStringLiteral("found: ComponentPath ") + folder + QStringLiteral("/Bin"),
                                 QStringLiteral("found: InputFolder ") + folder,
                                 QStringLiteral("found: OutputFolder ") + folder}));
}

void TestWineProbe::logReadsInTheEnginesCodePage_data()
{
    QTest::addColumn<QByteArray>("locale"); // LC_ALL for the configurator and wine
    QTest::addColumn<uint>("codePage");     // the ANSI code page wine gives there
    QTest::addColumn<QString>("line");      // the engine's line
    QTest::addColumn<QString>("time");      // its time text
    QTest::addColumn<QString>("word");      // typed into Find
    QTest::addColumn<QString>("found");     // what Find selects
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << 1251u
                             << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440. \u041a\u043e\u043d\u0435\u0446")
                             << QStringLiteral("1 \u043c\u0438\u043d 2 \u0441") << QStringLiteral("\u043a\u043e\u043d\u0435\u0446")
                             << QStringLiteral("\u041a\u043e\u043d\u0435\u0446");
    // The second byte of 表 and of 能 in 932 is "\\": Find takes only the real one.
    QTest::newRow("Japanese") << QByteArray("ja_JP.UTF-8") << 932u
                              << QStringLiteral("\u8868\u793a\u30c6\u30b9\u30c8 \u80fd\u529b C:\\Work")
                              << QStringLiteral("1\u5206 2\u79d2") << QStringLiteral("\\") << QStringLiteral("\\");
    QTest::newRow("Japanese word") << QByteArray("ja_JP.UTF-8") << 932u << QStringLiteral("\u8868\u793a\u30c6\u30b9\u30c8")
                                   << QStringLiteral("1\u5206") << QStringLiteral("\u30c6\u30b9") << QStringLiteral("\u30c6\u30b9");
    QTest::newRow("Polish") << QByteArray("pl_PL.UTF-8") << 1250u << QStringLiteral("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144")
                            << QStringLiteral("2 sekund\u0119") << QStringLiteral("G\u0118\u015aL\u0104") << QStringLiteral("g\u0119\u015bl\u0105");
}

// A Windows engine under wine writes its log in the ANSI code page of the locale: View Log shows its
// letters, a screen reader reads them, Find finds in it and the summary gives its time text.
void TestWineProbe::logReadsInTheEnginesCodePage()
{
    QFETCH(QByteArray, locale);
    QFETCH(uint, codePage);
    QFETCH(QString, line);
    QFETCH(QString, time);
    QFETCH(QString, word);
    QFETCH(QString, found);
    ProbeFolders folders;
    const ScopedEnvironment localeSetting("LC_ALL", locale);
    const ScopedEnvironment localeFolder("LOCPATH", kLocales.toLocal8Bit());
    const QString log = line + QStringLiteral("\r\nDocumentation of project Shop ") + time + QStringLiteral(".\r\n");
    const ScopedEnvironment logText("VARNEL_PROBE_LOG_HEX", log.toUtf8().toHex());
    PosixConsole console;
    MainWindowHarness window(probeWindow(folders, console, 600000));
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    window.job().setText(Field::OutputFolder, folders.work);
    window->RunJob();
    QTRY_VERIFY_WITH_TIMEOUT(window.ui().CommandRunJob->isEnabled(), kWineMs);
    QCOMPARE(ProbeRecord(folders.work).value(QStringLiteral("code page")).toUInt(), codePage);
    QCOMPARE(engineCodePage(folders.program), CodePage::windows(codePage));
    const QByteArray bytes = readBytes(window->logFilePath());
    QVERIFY2(!bytes.isEmpty() && QString::fromUtf8(bytes) != log, bytes.toHex(' ').constData()); // in the code page

    LogViewerDialog dialog(window->logFilePath(), engineCodePage(folders.program));
    dialog.show();
    QTRY_VERIFY(dialog.isReady());
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(reader->textAtOffset(0, QAccessible::LineBoundary, &start, &end), line + QLatin1Char('\n'));
    QCOMPARE(dialog.status(), QStringLiteral("Time Taken: ") + time + QStringLiteral("       Documentation Completed?: Yes"));
    QSignalSpy finished(view, &LogTextView::findFinished);
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("TextFind"));
    field->setText(word);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(finished.wait(kWineMs));
    QVERIFY(finished.first().first().toBool());
    QCOMPARE(view->selectedText(), found);
    QCOMPARE(reader->cursorPosition(), int(line.indexOf(found) + found.size()));
}

void TestWineProbe::consoleShowsWhatTheEngineWritesInItsCodePage_data()
{
    QTest::addColumn<QByteArray>("locale"); // LC_ALL for the configurator and wine
    QTest::addColumn<QString>("text");      // what the engine writes
    QTest::addColumn<uint>("codePage");     // its console's code page under wine
    QTest::addColumn<QByteArray>("bytes");  // the bytes it writes
    QTest::addColumn<int>("cut");           // written in two pieces, cut after this many bytes
    QTest::newRow("Russian: 866") << QByteArray("ru_RU.UTF-8") << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")
                                  << 866u << QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2") << 3;
    // Cut after the lead byte of the first character, whose trail byte alone would read as a backslash.
    QTest::newRow("Japanese: 932") << QByteArray("ja_JP.UTF-8") << QStringLiteral("\u8868\u793a\u30c6\u30b9\u30c8")
                                   << 932u << QByteArray("\x95\x5c\x8e\xa6\x83\x65\x83\x58\x83\x67") << 1;
    QTest::newRow("Polish: 852") << QByteArray("pl_PL.UTF-8") << QStringLiteral("Za\u017c\u00f3\u0142\u0107") << 852u
                                 << QByteArray("Za\xbe\xa2\x88\x86") << 3;
}

// Run in the window, in a real locale: the engine under wine runs in a console of its own whose
// code page is the locale's OEM code page, writes its text in it, and the console window shows the
// letters, a character cut between two writes whole, as its accessible text gives them to a
// screen reader.
void TestWineProbe::consoleShowsWhatTheEngineWritesInItsCodePage()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, text);
    QFETCH(uint, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(int, cut);
    ProbeFolders folders;
    const ScopedEnvironment localeSetting("LC_ALL", locale);
    const ScopedEnvironment localeFolder("LOCPATH", kLocales.toLocal8Bit());
    const ScopedEnvironment consoleText("VARNEL_PROBE_CONSOLE_TEXT", (text + QStringLiteral("\r\n")).toUtf8().toHex());
    const ScopedEnvironment pause("VARNEL_PROBE_CONSOLE_PAUSE_AT", QByteArray::number(cut));
    const ScopedEnvironment lock("VARNEL_PROBE_LOCK_MS", "1500"); // the console stays open meanwhile
    PosixConsole console;
    MainWindowHarness window(probeWindow(folders, console, 600000));
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    window->RunJob();

    const auto shown = [&console] {
        if (!console.window())
            return QString();
        QAccessibleInterface* view =
            QAccessible::queryAccessibleInterface(console.window()->findChild<QPlainTextEdit*>());
        return view->textInterface()->text(0, view->textInterface()->characterCount());
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown().contains(QStringLiteral("probe: done")), kWineMs);
    QVERIFY2(shown().startsWith(text + QStringLiteral("\nprobe: done\n")), qPrintable(shown()));
    QTRY_VERIFY_WITH_TIMEOUT(window.ui().CommandRunJob->isEnabled(), kWineMs);
    const ProbeRecord record(folders.work);
    QCOMPARE(record.value(QStringLiteral("console code page")).toUInt(), codePage);
    QCOMPARE(record.value(QStringLiteral("console bytes")).toLatin1(), (bytes + "\r\n").toHex());
}

QTEST_MAIN(TestWineProbe)
#else
class TestWineProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void posixOnly() { QSKIP("a Windows engine runs natively on Windows"); }
};
QTEST_MAIN(TestWineProbe)
#endif
#include "tst_wineprobe.moc"
