// Where the program folder is (jobs, the engine, its lock file): the executable's folder, the
// per-user folder of a package build, or a workspace named in VARNEL_PROGRAM_FOLDER; what each wrong
// environment is answered with; and varnelcmd run against a named workspace.
#include "platform/programfolder.h"
#include "support/filebytes.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The varnelcmd and engine paths point into the build folder. kInstalled and kGuide are values
// handed to chooseProgramFolders and compared as given; no test reads them as folders.
const QString kVarnelCmd = buildFolder() + QStringLiteral("/src/commandline/varnelcmd");
const QString kBuiltEngine = buildFolder() + QStringLiteral("/tests/engine/varnel-standin-engine");
const QString kInstalled = QStringLiteral("/usr/lib/varnel");
const QString kGuide = QStringLiteral("/usr/share/varnel");

// exitCode stays -1, with empty output, when the process timed out or did not exit normally.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run runVarnelCmd(const QStringList& arguments, const QString& workingFolder, const QString& programFolder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own environment is passed on, with the program-folder variable set to
    // programFolder, replacing any value it had.
    env.insert(QString::fromLatin1(kProgramFolderVariable), programFolder);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder);
    process.start(kVarnelCmd, arguments);
    // Waits up to 60 seconds. A timeout or a crash returns a default Run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooses_data();
    void chooses();
    void makesThePerUserFolderOnce();
    void reportsAFolderThatCannotBeMade();
    void commandLineRunsInANamedWorkspace();
    void commandLineRefusesAMissingWorkspace();

private:
    // One existing folder, shared by every row of chooses, that stands in for "<workspace>". It is
    // removed along with the test object.
    QTemporaryDir workspace_;
};

void TestProgramFolder::chooses_data()
{
    QTest::addColumn<bool>("perUser");      // a package build
    QTest::addColumn<QStringList>("env");   // NAME=value
    QTest::addColumn<QString>("program");   // expected; "<workspace>" is an existing folder
    QTest::addColumn<QString>("problem");   // what the message must hold; empty: none
    QTest::addColumn<bool>("madeOnUse");

    const QString home = QStringLiteral("HOME=/home/ann");
    // A package build with HOME=/home/ann is expected to use HOME plus ".local/share/varnel".
    const QString perUser = QStringLiteral("/home/ann/.local/share/varnel");
    // A build answers the installed folder whatever HOME and XDG_DATA_HOME hold, and nothing needs
    // making.
    QTest::newRow("build: the executable's folder") << false << QStringList{home} << kInstalled << QString() << false;
    QTest::newRow("build: XDG_DATA_HOME does not matter")
        << false << QStringList{home, QStringLiteral("XDG_DATA_HOME=/data")} << kInstalled << QString() << false;
    QTest::newRow("build without HOME") << false << QStringList() << kInstalled << QString() << false;
    QTest::newRow("package: ~/.local/share/varnel") << true << QStringList{home} << perUser << QString() << true;
    // An empty XDG_DATA_HOME is treated as unset, so HOME decides.
    QTest::newRow("package: an empty XDG_DATA_HOME is unset")
        << true << QStringList{home, QStringLiteral("XDG_DATA_HOME=")} << perUser << QString() << true;
    // The trailing slash is dropped: "/data/ann/" plus "varnel" gives "/data/ann/varnel".
    QTest::newRow("package: XDG_DATA_HOME")
        << true << QStringList{home, QStringLiteral("XDG_DATA_HOME=/data/ann/")} << QStringLiteral("/data/ann/varnel")
        << QString() << true;
    QTest::newRow("package: XDG_DATA_HOME without HOME")
        << true << QStringList{QStringLiteral("XDG_DATA_HOME=/data")} << QStringLiteral("/data/varnel") << QString()
        << true;
    // A missing, empty or relative HOME all give the same problem and no program folder.
    QTest::newRow("package without HOME") << true << QStringList() << QString() << QStringLiteral("HOME is not set")
                                          << false;
    QTest::newRow("package: empty HOME") << true << QStringList{QStringLiteral("HOME=")} << QString()
                                         << QStringLiteral("HOME is not set") << false;
    QTest::newRow("package: relative HOME") << true << QStringList{QStringLiteral("HOME=ann")} << QString()
                                            << QStringLiteral("HOME is not set") << false;
    QTest::newRow("package: relative XDG_DATA_HOME")
        << true << QStringList{home, QStringLiteral("XDG_DATA_HOME=data")} << QString()
        << QStringLiteral("XDG_DATA_HOME is not an absolute folder ('data')") << false;
    // A named workspace wins for both layouts and over HOME. When the named folder is missing, the
    // message names it and no folder is chosen.
    for (const bool perUserLayout : {false, true}) {
        const char* layout = perUserLayout ? "package" : "build";
        QTest::addRow("%s: a named workspace", layout)
            << perUserLayout << QStringList{QStringLiteral("VARNEL_PROGRAM_FOLDER=<workspace>")}
            << QStringLiteral("<workspace>") << QString() << false;
        QTest::addRow("%s: a named workspace that is missing", layout)
            << perUserLayout << QStringList{home, QStringLiteral("VARNEL_PROGRAM_FOLDER=/nowhere/ws")} << QString()
            << QStringLiteral("VARNEL_PROGRAM_FOLDER names '/nowhere/ws', which is not a folder") << false;
    }
}

void TestProgramFolder::chooses()
{
    QFETCH(bool, perUser);
    QFETCH(QStringList, env);
    QFETCH(QString, program);
    QFETCH(QString, problem);
    QFETCH(bool, madeOnUse);

    // The environment comes only from the row, not from the test process.
    ProgramFolderSources sources{kInstalled, kGuide, perUser, {}};
    // Each NAME=value splits at the first '='. The value keeps any later '=' and has "<workspace>"
    // replaced.
    for (const QString& entry : env)
        sources.environment.insert(entry.section(QLatin1Char('='), 0, 0),
                                   entry.section(QLatin1Char('='), 1).replace(QStringLiteral("<workspace>"),
                                                                              workspace_.path()));
    program.replace(QStringLiteral("<workspace>"), workspace_.path());

    const ProgramFolders folders = chooseProgramFolders(sources);
    QCOMPARE(folders.program, program);
    QCOMPARE(folders.installed, kInstalled);
    // The guide folder is kGuide only for a package build; a build answers the installed folder
    // for both.
    QCOMPARE(folders.guide, perUser ? kGuide : kInstalled);
    QCOMPARE(folders.madeOnUse, madeOnUse);
    // chosen is expected exactly when a program folder other than the installed one was found.
    QCOMPARE(folders.chosen, !program.isEmpty() && program != kInstalled);
    if (problem.isEmpty())
        QCOMPARE(folders.problem, QString());
    else
        QVERIFY2(folders.problem.contains(problem), qPrintable(folders.problem));
}

void TestProgramFolder::makesThePerUserFolderOnce()
{
    QTemporaryDir home;
    ProgramFolderSources sources{kInstalled, kGuide, true, {}};
    sources.environment.insert(QStringLiteral("HOME"), home.path());
    const ProgramFolders folders = chooseProgramFolders(sources);
    QString problem;
    // The first call makes the per-user folder under the temporary HOME.
    QVERIFY(makeProgramFolder(folders, &problem));
    QVERIFY(QFileInfo(home.filePath(QStringLiteral(".local/share/varnel"))).isDir());
    writeBytes(home.filePath(QStringLiteral(".local/share/varnel/Demo.ini")), "kept");
    // The second call succeeds on the existing folder and leaves the file written between the
    // calls as it was.
    QVERIFY(makeProgramFolder(folders, &problem));
    QCOMPARE(readBytes(home.filePath(QStringLiteral(".local/share/varnel/Demo.ini"))), QByteArray("kept"));
}

void TestProgramFolder::reportsAFolderThatCannotBeMade()
{
    QTemporaryDir home;
    // A file at .local/share blocks making the folder below it.
    writeBytes(home.filePath(QStringLiteral(".local/share")), "a file where the folder should be");
    ProgramFolderSources sources{kInstalled, kGuide, true, {}};
    sources.environment.insert(QStringLiteral("HOME"), home.path());
    QString problem;
    QVERIFY(!makeProgramFolder(chooseProgramFolders(sources), &problem));
    QCOMPARE(problem, QStringLiteral("cannot make the folder %1 for the jobs and the engine")
                          .arg(home.filePath(QStringLiteral(".local/share/varnel"))));

    sources.environment.remove(QStringLiteral("HOME"));
    // Without HOME, making fails with the choosing problem. problem is reused, so startsWith shows
    // that the old message was replaced.
    QVERIFY(!makeProgramFolder(chooseProgramFolders(sources), &problem));
    QVERIFY2(problem.startsWith(QStringLiteral("HOME is not set")), qPrintable(problem));
}

// The job file is taken from where varnelcmd was started, the engine and its lock file from the
// workspace, and the job is saved in the working folder, as the window's Run saves it.
void TestProgramFolder::commandLineRunsInANamedWorkspace()
{
    QTemporaryDir workspace, work;
    // The engine built for the tests is copied into the workspace under the name Varnel.exe.
    QVERIFY(QFile::copy(kBuiltEngine, workspace.filePath(QStringLiteral("Varnel.exe"))));
    // The output folder is an absolute path inside the working folder.
    writeBytes(work.filePath(QStringLiteral("jobs/job.ini")),
               QStringLiteral("[ProjectName] = Demo\r\n[OutputFolder] = %1\r\n")
                   .arg(work.filePath(QStringLiteral("Reports")))
                   .toUtf8());
    const Run run = runVarnelCmd({QStringLiteral("--run"), QStringLiteral("jobs/job.ini")}, work.path(),
                                 workspace.path());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.out.contains("Documentation Completed?: Yes"), run.out.constData());
    QVERIFY(QFileInfo::exists(work.filePath(QStringLiteral("Demo.ini"))));
    QVERIFY(!QFileInfo::exists(workspace.filePath(QStringLiteral("Demo.ini"))));
    // No lock file is left in the workspace after the run.
    QVERIFY(!QFileInfo::exists(workspace.filePath(QStringLiteral("Varnel.lok"))));
}

void TestProgramFolder::commandLineRefusesAMissingWorkspace()
{
    QTemporaryDir work;
    writeBytes(work.filePath(QStringLiteral("job.ini")), "[ProjectName] = Demo\r\n");
    const QString missing = work.filePath(QStringLiteral("no-such-workspace"));
    for (const QString& option : {QStringLiteral("--run"), QStringLiteral("--print-job")}) {
        const Run run = runVarnelCmd({option, QStringLiteral("job.ini")}, work.path(), missing);
        // Both options fail with exit code 2, write nothing to standard output, print this exact
        // message and save no job.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("varnelcmd: VARNEL_PROGRAM_FOLDER names '%1', which is not a folder\n").arg(missing));
        QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("Demo.ini"))));
    }
    // Help needs no program folder.
    QCOMPARE(runVarnelCmd({QStringLiteral("--help")}, work.path(), missing).exitCode, 0);
}

// The tests only run processes and read files, so no GUI application is made.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
