// varnel --run FILE [--timeout SECONDS], driven as a script drives it: the built program copied into
// a program folder beside the stand-in engine, no display, and its exit status, standard output and
// standard error read; and no engine process may be left behind.
#include <QtGlobal>
#include <QTest>

#ifndef Q_OS_WIN
#include "support/filebytes.h"
#include "support/refusalcases.h"
#include "support/testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

namespace {
// The built program; each Fixture copies it into its own temporary program folder, the folder
// where placeEngine puts the engine as Varnel.exe.
const QString kBuiltProgram = buildFolder() + QStringLiteral("/src/app/varnel");
const QString kBuiltEngine = buildFolder() + QStringLiteral("/tests/engine/varnel-standin-engine");
const QByteArray kYes = "Documentation Completed?: Yes";

enum class Engine { StandIn, Missing, WritesNothing };

// What run collects once the program has ended; exitCode only means something when normalExit is
// true, as QProcess gives no exit code for a crash.
struct Result {
    bool normalExit = false;
    int exitCode = -1;
    QByteArray out, err;
};

// Every running process started from `folder`: engines, or whatever they started.
QList<qint64> processesFrom(const QString& folder)
{
    // Scans /proc: each numeric entry is a process id, and its exe link resolves to the path of
    // the binary that process runs.
    QList<qint64> found;
    // The folder is made canonical because the exe link is a resolved path; the trailing slash
    // keeps a sibling folder whose name merely begins the same, say ".../abc2" beside ".../abc",
    // from matching.
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    // Entries such as "self" fail the number check below and are skipped.
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.fileName().toLongLong(&isNumber);
        // The target is empty when the link cannot be read, for a process of another user or one
        // that has just ended, and an empty target never matches the prefix.
        const QString exe = QFile::symLinkTarget(entry.filePath() + QStringLiteral("/exe"));
        // The program's own copy, named varnel, is left out, so only the engine and what it
        // started are counted.
        if (isNumber && exe.startsWith(prefix) && !exe.endsWith(QLatin1String("/varnel")))
            found.append(pid);
    }
    return found;
}

// Holds two temporary folders: program holds the copied program and the engine, and work is the
// working folder, holding the job files and the Reports folder. The destructor kills leftover
// processes before the members go, because members are destroyed after the destructor body runs,
// so the folders are removed only once nothing runs from them.
struct Fixture {
    QTemporaryDir program;
    QTemporaryDir work;
    // Written into the job by writeJob and used by logPath; "Demo" matches the Demo.ini job file
    // in the engineModes rows.
    QString project = QStringLiteral("Demo");

    // Each test gets its own copy, so whatever ends up beside the program lands in a folder the
    // test can list and that is removed afterwards.
    Fixture() { QFile::copy(kBuiltProgram, program.filePath(QStringLiteral("varnel"))); }
    // A failing test leaves no engine behind either.
    ~Fixture()
    {
        // SIGKILL cannot be caught, so an engine that ignores a polite stop still goes.
        for (const qint64 pid : processesFrom(program.path()))
            ::kill(pid_t(pid), SIGKILL);
    }
    // The program looks for the engine under this name beside itself.
    QString enginePath() const { return program.filePath(QStringLiteral("Varnel.exe")); }
    QString lockPath() const { return program.filePath(QStringLiteral("Varnel.lok")); }
    // The log sits under the OutputFolder that writeJob names, for example work/Reports/Demo.log.
    QString logPath() const { return work.filePath(QStringLiteral("Reports/")) + project + QStringLiteral(".log"); }
    // For Engine::Missing nothing is placed.
    void placeEngine(Engine engine)
    {
        if (engine == Engine::StandIn)
            QVERIFY(QFile::copy(kBuiltEngine, enginePath()));
        if (engine == Engine::WritesNothing) {
            // A script that exits 0 and writes nothing, so any log found afterwards is one the
            // test put there earlier.
            writeBytes(enginePath(), "#!/bin/sh\nexit 0\n");
            // Adds the owner's execute bit to what writeBytes leaves, so the program can start the
            // script.
            QFile::setPermissions(enginePath(), QFile::permissions(enginePath()) | QFile::ExeOwner);
        }
    }
    // The job file uses CRLF line ends and bracketed keys; OutputFolder points at work/Reports,
    // which is where logPath looks.
    QString writeJob() const
    {
        const QString path = work.filePath(QStringLiteral("job.ini"));
        writeBytes(path, QStringLiteral("[ProjectName] = %1\r\n[OutputFolder] = %2\r\n")
                             .arg(project, work.filePath(QStringLiteral("Reports")))
                             .toUtf8());
        return path;
    }
    void start(QProcess& process, const QStringList& arguments, const QByteArray& mode, int delayMs) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("VARNEL_STANDIN_MODE"), QString::fromLatin1(mode));
        env.insert(QStringLiteral("VARNEL_STANDIN_DELAY_MS"), QString::number(delayMs));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(work.path());
        process.start(program.filePath(QStringLiteral("varnel")), arguments);
    }
    Result run(const QStringList& arguments, const QByteArray& mode, int delayMs) const
    {
        QProcess process;
        start(process, arguments, mode, delayMs);
        // Waits at most 60 seconds and then kills the program, so a hang makes
        // QVERIFY(result.normalExit) fail instead of stalling the test.
        if (!process.waitForFinished(60000))
            process.kill();
        // Standard output and standard error stay separate, because QProcess keeps its channels
        // apart by default.
        return {process.exitStatus() == QProcess::NormalExit, process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }
};
} // namespace

// Each test makes its own Fixture, so no run sees another run's files or processes.
class TestHeadlessRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fails early with the path that is missing, rather than letting every row fail with an
    // unclear start error.
    void initTestCase();
    void engineModes_data();
    void engineModes();
    void stopSignalsEndTheEngine_data();
    void stopSignalsEndTheEngine();
    void refusesWhatTheEngineCannotUse_data();
    void refusesWhatTheEngineCannotUse();
    void refusesAJobFileWithoutAJob_data();
    void refusesAJobFileWithoutAJob();
};

void TestHeadlessRun::initTestCase()
{
    for (const QString& built : {kBuiltProgram, kBuiltEngine})
        if (!QFileInfo(built).isExecutable())
            QFAIL(qPrintable(QStringLiteral("build it first: %1").arg(built)));
}

// Each row sets the engine, its mode and the extra options, then the expected exit status, the
// last line of standard output, a pattern for standard error, and the name of the job file found
// in the work folder beforehand.
void TestHeadlessRun::engineModes_data()
{
    // Stored as an int and cast back in engineModes, so the Engine enum needs no metatype of its
    // own.
    QTest::addColumn<int>("engine");          // Engine
    QTest::addColumn<QByteArray>("mode");     // the stand-in's mode
    QTest::addColumn<QStringList>("options"); // after --run FILE; "missing" names no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("summary");     // the last line of standard output; empty: no output at all
    QTest::addColumn<QString>("problem");     // a pattern standard error must hold; empty: nothing on it
    QTest::addColumn<QString>("jobFileName"); // the job file there before the run, which the engine must read

    const int standIn = int(Engine::StandIn);
    // The elapsed time may be anything from 00:00:00 to 00:00:09; the question mark is escaped
    // because the summary is matched as a pattern.
    const QString yes = QStringLiteral("Time Taken: 00:00:0\\d       Documentation Completed\\?: Yes");
    const QString no = QStringLiteral("Time Taken: Unknown       Documentation Completed\\?: No");
    const QString demo = QStringLiteral("Demo.ini");
    // The default mode: the engine completes, so the status is 0 and the summary says Yes.
    QTest::newRow("completes") << standIn << QByteArray() << QStringList() << 0 << yes << QString() << demo;
    QTest::newRow("log without the phrase") << standIn << QByteArray("exit-nonzero") << QStringList() << 1 << no
                                            << QString() << demo;
    QTest::newRow("exits without locking") << standIn << QByteArray("no-lock") << QStringList() << 0 << yes
                                           << QString() << demo;
    // The lock is left behind, and the status is 1 with a No summary.
    QTest::newRow("crashes leaving the lock") << standIn << QByteArray("crash-leave-lock") << QStringList() << 1
                                              << no << QStringLiteral("lock file .*Varnel.lok was left behind 5 seconds") << demo;
    // With --timeout 2 the program ends the engine itself, and the status is 3.
    QTest::newRow("never ends: timeout") << standIn << QByteArray("never-ends") << QStringList{"--timeout", "2"} << 3
                                         << no << QStringLiteral("longer than 2 seconds; the engine was ended") << demo;
    // No engine file: the status is 2, standard output is empty, and standard error holds one
    // line.
    QTest::newRow("missing engine") << int(Engine::Missing) << QByteArray() << QStringList() << 2 << QString()
                                    << QStringLiteral("could not start the engine .*Varnel.exe: the file does not exist") << demo;
    // "missing" is a marker that engineModes replaces with a path that is never created; the
    // pattern is anchored, so standard error must be exactly that one line.
    QTest::newRow("unreadable job file") << standIn << QByteArray() << QStringList{"missing"} << 2 << QString()
                                         << QStringLiteral("^varnel: The job file \"/.*/nothing-here\\.ini\" could not be "
                                                           "read: No such file or directory\\.\n$")
                                         << demo;
    // A log left from an earlier run, which has the Documentation line, must not be taken for this
    // run's log; the summary reports the log as unreadable and the status is 1.
    QTest::newRow("writes no log; an earlier one is there")
        << int(Engine::WritesNothing) << QByteArray() << QStringList() << 1 << QStringLiteral("Unable to open log file\\.")
        << QStringLiteral("did not write its log") << demo;
    QTest::newRow("job file there in other letters") << standIn << QByteArray() << QStringList() << 0 << yes
                                                      << QString() << QStringLiteral("DEMO.ini");
}

void TestHeadlessRun::engineModes()
{
    QFETCH(int, engine);
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, summary);
    QFETCH(QString, problem);
    QFETCH(QString, jobFileName);
    Fixture f;
    writeBytes(f.work.filePath(jobFileName), "old");
    f.placeEngine(Engine(engine));
    // The "missing" marker points the job at a file that never exists and is cleared from the
    // options, so it is not passed on as an argument.
    const bool jobMissing = options.value(0) == QLatin1String("missing");
    const QString job = jobMissing ? f.work.filePath(QStringLiteral("nothing-here.ini")) : f.writeJob();
    if (jobMissing)
        options.clear();
    if (Engine(engine) == Engine::WritesNothing)
        writeBytes(f.logPath(), "x\r\nDocumentation of project Demo 00:00:07.\r\nDone\r\n");

    const Result result = f.run(QStringList{QStringLiteral("--run"), job} + options, mode, 300);
    QVERIFY(result.normalExit);
    QCOMPARE(result.exitCode, status);
    // Checked after the program has exited: it must have ended everything it started.
    QVERIFY2(processesFrom(f.program.path()).isEmpty(), "an engine process was left running");
    // An empty problem means standard error must be empty, not merely free of a pattern.
    if (problem.isEmpty())
        QCOMPARE(result.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(result.err).contains(QRegularExpression(problem)), result.err.constData());
    // Runs that stop before the engine starts print nothing and exactly one line of error, so the
    // log checks below are skipped.
    if (summary.isEmpty()) {
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.err.count('\n'), 1);
        return;
    }
    // The engine's own lines come first, unchanged: those it also logs are the log's lines.
    QVERIFY(result.out.endsWith('\n'));
    // The search starts at size-2, which skips the final newline and finds the one before it. For
    // "a\nbc\n" (size 5) it finds index 1, so lastLine is 2 and the last line is "bc"; with a
    // single line it finds -1, giving 0.
    const qsizetype lastLine = result.out.lastIndexOf('\n', result.out.size() - 2) + 1;
    const QString last = QString::fromUtf8(result.out.mid(lastLine).chopped(1));
    // The pattern is anchored at both ends, so the whole last line must match.
    QVERIFY2(QRegularExpression(QLatin1Char('^') + summary + QLatin1Char('$')).match(last).hasMatch(), qPrintable(last));
    // Exactly the placed job file and job.ini; no second file named in other letters has been
    // created.
    QCOMPARE(QDir(f.work.path()).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name),
             QStringList({jobFileName, QStringLiteral("job.ini")}));
    // The job file was rewritten by the program and no longer holds "old".
    QVERIFY(readBytes(f.work.filePath(jobFileName)).startsWith("#Varnel"));
    if (Engine(engine) == Engine::StandIn) {
        const QByteArray engineOutput =
            "Reading job file " + jobFileName.toUtf8() + "\n" + readBytes(f.logPath()).replace("\r\n", "\n");
        QCOMPARE(result.out.left(lastLine), engineOutput);
    }
}

// Before anything is written or started: a name Windows cannot use, and a character the engine's
// code page cannot hold (a Windows engine under wine in the test's C.UTF-8 locale: Windows-1252). The
// one line names the setting by its job-file key, and says what the user can do.
void TestHeadlessRun::refusesWhatTheEngineCannotUse_data()
{
    // Each row gives a project name and an InputFolder, and the whole of standard error after
    // "varnel: ".
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("problem"); // all of standard error but the program's name
    // %1 is the project name and %2 the reason Windows gives for refusing it.
    const QString windowsName = QStringLiteral("The project name \"%1\" cannot be used for a job file: %2. The engine "
                                               "is a Windows program, so the job file's name must be one that Windows "
                                               "can use.");
    QTest::newRow("colon") << "Bad:Name" << "/srv"
                           << windowsName.arg(QStringLiteral("Bad:Name"),
                                              QStringLiteral("Windows does not allow the character \":\" in a file name"));
    // Com3 is refused even though the device is written COM3, so the check ignores letter case.
    QTest::newRow("device") << "Com3" << "/srv"
                            << windowsName.arg(QStringLiteral("Com3"),
                                               QStringLiteral("Windows keeps the name \"Com3.ini\" for the device COM3"));
    // The project name here is valid, so the refusal comes from the folder alone.
    QTest::newRow("Cyrillic folder") << "Demo" << QStringLiteral("/srv/\u041c\u0438\u0440")
                                     << QStringLiteral("The setting \"InputFolder\" (\"/srv/\u041c\u0438\u0440\") holds the "
                                                       "character \"\u041c\" (U+041C), which the engine's code page, "
                                                       "Windows-1252, cannot hold: the engine would read another "
                                                       "character there. The job was not saved; the job file was left "
                                                       "as it was. ")
                                            + wayForward("Rename the folder", "ru_RU", "Russian");
}

// Checks that the program refuses the job with status 2 and one exact line, writing nothing and
// starting nothing.
void TestHeadlessRun::refusesWhatTheEngineCannotUse()
{
    QFETCH(QString, project);
    QFETCH(QString, folder);
    QFETCH(QString, problem);
    Fixture f;
    // An engine file is present, so the refusal cannot come from a missing engine.
    writeBytes(f.enginePath(), QByteArray("MZ\x90\0", 4)); // a Windows engine: never started here
    writeBytes(f.work.filePath(QStringLiteral("Demo.ini")), "old");
    const QString job = f.work.filePath(QStringLiteral("job.ini"));
    writeBytes(job, QStringLiteral("[ProjectName] = %1\r\n[InputFolder] = %2\r\n").arg(project, folder).toUtf8());

    // Mode and delay do not matter here, because the engine must never start.
    const Result result = f.run({QStringLiteral("--run"), job}, QByteArray(), 0);
    QVERIFY(result.normalExit);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // The comparison is exact, including the single trailing newline.
    QCOMPARE(QString::fromUtf8(result.err), QStringLiteral("varnel: ") + problem + QLatin1Char('\n'));
    // Hidden files are listed too, so no temporary or backup file may be left behind.
    QCOMPARE(QDir(f.work.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("Demo.ini"), QStringLiteral("job.ini")}));
    QCOMPARE(readBytes(f.work.filePath(QStringLiteral("Demo.ini"))), QByteArray("old"));
}

// A file that cannot be read, or that reads to a job with no project name (the reader takes any file,
// and what it does not name keeps its default), is refused by --run and --print-job alike, as the
// window's Run is disabled without a name: status 2 and one line naming the file by its absolute
// path, nothing on standard output, nothing written, no engine started. Before, --run wrote ".ini"
// and started the engine, which left ".log" and "Default.htm" in the program folder.
void TestHeadlessRun::refusesAJobFileWithoutAJob_data()
{
    // Each option is run against each kind of file, with %1 in problem filled with the job's
    // absolute path.
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem"); // %1: the file's absolute path
    const QString noName = QStringLiteral("The job file \"%1\" holds no project name, and a job is saved and run under "
                                          "its name: it needs a line such as \"[ProjectName] = Shop\".");
    const QString missing = QStringLiteral("The job file \"%1\" could not be read: No such file or directory.");
    const QString notRun = QStringLiteral(" Nothing was written and no engine was started.");
    // Two passes give the same five kinds of file to both options.
    for (const char* option : {"--run", "--print-job"}) {
        // Only --run adds the sentence saying nothing was written or started; --print-job gets the
        // bare message.
        const QString after = qstrcmp(option, "--run") == 0 ? notRun : QString();
        // Row names are prefixed with the option, for example "--run: empty file", so the two
        // passes give unique names.
        const auto row = [option](const char* what) { return QByteArray(option) + ": " + what; };
        QTest::newRow(row("text without the line").constData())
            << option << true << QByteArray("Just some notes.\n[Output] = x\n") << noName + after;
        QTest::newRow(row("binary").constData())
            << option << true << QByteArray("\x7f" "ELF\x02\x01\0\0\xff\xfe[\r\n", 13) << noName + after;
        QTest::newRow(row("empty file").constData()) << option << true << QByteArray() << noName + after;
        // A name made only of spaces counts as no name.
        QTest::newRow(row("a name of spaces only").constData())
            << option << true << QByteArray("[ProjectName] =    \r\n[OutputFolder] = out\r\n") << noName + after;
        // A missing file gets the read-error message, with no added sentence, under both options.
        QTest::newRow(row("no file").constData()) << option << false << QByteArray() << missing;
    }
}

// Checks that a file with no usable job is refused with status 2 and one exact line, and that
// neither folder changes.
void TestHeadlessRun::refusesAJobFileWithoutAJob()
{
    QFETCH(QString, option);
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    Fixture f;
    // A working engine is placed, so it is the job file and not the engine that causes the
    // refusal.
    f.placeEngine(Engine::StandIn);
    const QString job = f.work.filePath(QStringLiteral("junk.ini"));
    // The "no file" rows leave junk.ini uncreated.
    if (exists)
        writeBytes(job, content);
    // Hidden entries are listed too, so a stray file such as a lock counts as a change; . and ..
    // are left out.
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    const QStringList programBefore = QDir(f.program.path()).entryList(all, QDir::Name);
    const QStringList workBefore = QDir(f.work.path()).entryList(all, QDir::Name);

    // Given by its name alone, from the working folder.
    const Result result = f.run({option, QStringLiteral("junk.ini")}, QByteArray(), 0);
    QVERIFY(result.normalExit);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QString::fromUtf8(result.err), QStringLiteral("varnel: ") + problem.arg(job) + QLatin1Char('\n'));
    QCOMPARE(QDir(f.work.path()).entryList(all, QDir::Name), workBefore);
    QCOMPARE(QDir(f.program.path()).entryList(all, QDir::Name), programBefore);
}

// Each row gives a signal and the name the program must report for it.
void TestHeadlessRun::stopSignalsEndTheEngine_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Ctrl+C") << int(SIGINT) << QByteArray("SIGINT");
    QTest::newRow("SIGTERM") << int(SIGTERM) << QByteArray("SIGTERM");
}

// Sends a stop signal to the program while the engine runs forever, then checks that the program
// and all it started have ended.
void TestHeadlessRun::stopSignalsEndTheEngine()
{
    QFETCH(int, signalNumber);
    QFETCH(QByteArray, name);
    Fixture f;
    f.placeEngine(Engine::StandIn);
    QProcess process;
    // never-ends keeps the engine running until the signal comes; the delay is 0.
    f.start(process, {QStringLiteral("--run"), f.writeJob()}, "never-ends", 0);
    // Once the engine has started its helper, both must go.
    QTRY_COMPARE_WITH_TIMEOUT(processesFrom(f.program.path()).size(), 2, 30000);
    ::kill(pid_t(process.processId()), signalNumber);
    // A program that ignored the signal would fail here after 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as a shell expects
    // The engine and its helper are both gone by the time the program itself has exited.
    QVERIFY(processesFrom(f.program.path()).isEmpty());
    // errorString is used only as the failure message.
    QVERIFY2(process.readAllStandardError().contains("stopped by " + name), qPrintable(process.errorString()));
}

// No QApplication window is needed, because the program under test runs as its own process.
QTEST_GUILESS_MAIN(TestHeadlessRun)
#else
class TestHeadlessRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On Windows the one slot reports the test as skipped rather than as passed or failed.
    void posixOnly() { QSKIP("the command-line run is tested on POSIX"); }
};
QTEST_GUILESS_MAIN(TestHeadlessRun)
#endif
#include "tst_headlessrun.moc"
