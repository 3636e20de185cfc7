// The command line of the built program: --print-job, --help, --version, and wrong arguments.
#include "support/differences.h"
#include "support/filebytes.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kProgram = buildFolder() + QStringLiteral("/src/app/varnel");
const QString kData = testDataFolder() + QStringLiteral("/jobfiles/");

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

// Runs the program without a display, as a script would.
Run runVarnel(const QStringList& arguments, const QString& workingFolder = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(kProgram, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestJobFileCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printJobWritesWhatSaveWould_data();
    void printJobWritesWhatSaveWould();
    void printJobResolvesAgainstTheProgramFolder();
    void unreadableJobFile();
    void lineBreaksInsideValues();
    void helpAndVersion();
    void wrongArguments_data();
    void wrongArguments();
};

void TestJobFileCommandLine::initTestCase()
{
    if (!QFileInfo(kProgram).isExecutable())
        QFAIL(qPrintable(QStringLiteral("build the program first: %1").arg(kProgram)));
}

void TestJobFileCommandLine::printJobWritesWhatSaveWould_data()
{
    QTest::addColumn<QString>("file");
    for (const char* name : {"htmlhelp-on.ini", "htmlhelp-off.ini", "folders.ini"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestJobFileCommandLine::printJobWritesWhatSaveWould()
{
    QFETCH(QString, file);
    const Run run = runVarnel({QStringLiteral("--print-job"), kData + file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    COMPARE_LINES(run.out, readBytes(kData + file));

    const Run joined = runVarnel({QStringLiteral("--print-job=") + kData + file});
    COMPARE_LINES(joined.out, run.out);
}

void TestJobFileCommandLine::printJobResolvesAgainstTheProgramFolder()
{
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(kData + QStringLiteral("handwritten.ini"), elsewhere.filePath(QStringLiteral("hand.ini"))));
    // A relative FILE is taken from the working folder; its relative folders from the program folder.
    const Run run = runVarnel({QStringLiteral("--print-job"), QStringLiteral("hand.ini")}, elsewhere.path());
    QCOMPARE(run.exitCode, 0);
    QByteArray expected = readBytes(kData + QStringLiteral("handwritten-printed.txt"));
    expected.replace("@PROGRAM_FOLDER@", QFileInfo(kProgram).canonicalPath().toUtf8());
    COMPARE_LINES(run.out, expected);
}

void TestJobFileCommandLine::unreadableJobFile()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    const Run run = runVarnel({QStringLiteral("--print-job"), missing});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY2(run.err.contains(missing.toUtf8()), run.err.constData());
}

void TestJobFileCommandLine::lineBreaksInsideValues()
{
    // Only LF ends a line of a job file, so a lone CR stays inside a value. A text loses it, as the
    // window's boxes do; a folder keeps it, and Save would refuse the job.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.ini"));
    writeBytes(text, "[ProjectName] = Sh\rop\r\n[MustNotHave] = a\rb\r\n");
    const Run dropped = runVarnel({QStringLiteral("--print-job"), text});
    QCOMPARE(dropped.exitCode, 0);
    QVERIFY(dropped.out.contains("\r\n[ProjectName] = Shop\r\n"));
    QVERIFY(dropped.out.contains("\r\n[MustNotHave] = ab\r\n"));

    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    writeBytes(folder, "[ProjectName] = Shop\r\n[InputFolder] = /srv/a\rb\r\n");
    const Run refused = runVarnel({QStringLiteral("--print-job"), folder});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.out, QByteArray());
    QVERIFY2(refused.err.contains("\"InputFolder\" (\"/srv/a\u21B5b\") holds a line break"), refused.err.constData());
}

void TestJobFileCommandLine::helpAndVersion()
{
    const Run version = runVarnel({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("Varnel 10.2\n"));
    QCOMPARE(version.err, QByteArray());

    const Run help = runVarnel({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Usage: varnel"));
    QVERIFY(help.out.contains("--print-job FILE"));
    QVERIFY(help.out.contains("--run FILE [--timeout SECONDS]"));
    QCOMPARE(help.err, QByteArray());
    for (const QByteArray& line : help.out.split('\n'))
        QVERIFY2(line.size() <= 80, line.constData()); // a terminal's width
}

void TestJobFileCommandLine::wrongArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"};
    QTest::newRow("a bare file name") << QStringList{"job.ini"};
    QTest::newRow("--print-job without FILE") << QStringList{"--print-job"};
    QTest::newRow("--print-job with two files") << QStringList{"--print-job", "a.ini", "b.ini"};
    QTest::newRow("--version with an argument") << QStringList{"--version", "x"};
    QTest::newRow("--run without FILE") << QStringList{"--run"};
    QTest::newRow("--run with two files") << QStringList{"--run", "a.ini", "b.ini"};
    QTest::newRow("--run twice") << QStringList{"--run=a.ini", "--run", "b.ini"};
    QTest::newRow("--timeout without --run") << QStringList{"--timeout", "5"};
    QTest::newRow("--timeout not a number") << QStringList{"--run", "a.ini", "--timeout", "soon"};
    QTest::newRow("--timeout of 0") << QStringList{"--timeout=0", "--run", "a.ini"};
    QTest::newRow("--timeout without SECONDS") << QStringList{"--run", "a.ini", "--timeout"};
}

void TestJobFileCommandLine::wrongArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = runVarnel(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("Usage: varnel"), run.err.constData());
}

QTEST_GUILESS_MAIN(TestJobFileCommandLine)
#include "tst_jobfilecommandline.moc"
