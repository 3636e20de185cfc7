// The command line of the built program: --print-job (at a terminal and redirected), --help,
// --version, wrong arguments, and the warning of a locale that is not UTF-8.
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "support/differences.h"
#include "support/filebytes.h"
#include "support/golden.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {
const QString kProgram = buildFolder() + QStringLiteral("/src/app/varnel");
const QString kData = testDataFolder() + QStringLiteral("/jobfiles/");

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

// Runs the program without a display, as a script would; `environment` sets variables (an empty
// value removes one), `terminal` names a terminal for its standard output.
Run runVarnel(const QStringList& arguments, const QString& workingFolder = QString(),
              const QHash<QString, QString>& environment = {}, const QString& terminal = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (!terminal.isEmpty())
        process.setStandardOutputFile(terminal);
    process.start(kProgram, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A pseudo-terminal: what the program writes to `name` is read back from its other end.
struct Terminal {
    int master = -1, slave = -1;
    QString name;
    Terminal()
    {
        char path[256] = {};
        if (openpty(&master, &slave, path, nullptr, nullptr) == 0)
            name = QString::fromLocal8Bit(path);
    }
    ~Terminal()
    {
        ::close(master);
        ::close(slave);
    }
    // What the terminal was sent, without the CR its line discipline puts before each LF.
    QByteArray shown() const
    {
        QByteArray bytes;
        char buffer[4096];
        pollfd ready{master, POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            bytes.append(buffer, got);
        }
        return bytes.replace("\r\n", "\n");
    }
};

} // namespace

class TestJobFileCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printJobWritesWhatSaveWould_data();
    void printJobWritesWhatSaveWould();
    void printJobResolvesAgainstTheProgramFolder_data();
    void printJobResolvesAgainstTheProgramFolder();
    void printJobAtATerminalAndRedirected();
    void warnsOfALocaleNotInUtf8_data();
    void warnsOfALocaleNotInUtf8();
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
    COMPARE_GOLDEN(run.out, file);

    const Run joined = runVarnel({QStringLiteral("--print-job=") + kData + file});
    COMPARE_LINES(joined.out, run.out);
}

// Job files written by hand, each printed as Save would write it (the journeys load the second in the
// window, save it and expect the same lines).
void TestJobFileCommandLine::printJobResolvesAgainstTheProgramFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printed");
    QTest::newRow("hand-written") << "handwritten.ini" << "handwritten-printed.txt";
    QTest::newRow("every setting, written by hand") << "intranet-portal.ini" << "intranet-portal-printed.txt";
}

void TestJobFileCommandLine::printJobResolvesAgainstTheProgramFolder()
{
    QFETCH(QString, file);
    QFETCH(QString, printed);
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(kData + file, elsewhere.filePath(QStringLiteral("hand.ini"))));
    // A relative FILE is taken from the working folder; its relative folders from the program folder.
    const Run run = runVarnel({QStringLiteral("--print-job"), QStringLiteral("hand.ini")}, elsewhere.path());
    QCOMPARE(run.exitCode, 0);
    COMPARE_GOLDEN(run.out, printed, {{"@PROGRAM_FOLDER@", QFileInfo(kProgram).canonicalPath().toUtf8()}});
}

// A terminal gets the job file as text; a redirection its exact bytes, the file Save writes. Here the
// engine's code page is Windows-1252 (a Windows engine under wine in C.UTF-8), where "ü" is one byte,
// 0xFC, which a terminal in UTF-8 would show as a replacement character.
void TestJobFileCommandLine::printJobAtATerminalAndRedirected()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("job.ini"));
    writeBytes(file, "[ProjectName] = Shop\r\n[InputFolder] = /srv/M\xc3\xbcller\r\n");
    JobSettings job;
    job.ResetJob();
    const CodePage ansi = CodePage::windows(1252);
    QVERIFY(LoadJobFile(job, file, QFileInfo(kProgram).canonicalPath(), ansi).ok);
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(SaveJobFile(job, InitialiseSettings(), ansi, QStringLiteral("Saved.ini")).ok);
    const QByteArray saved = readBytes(dir.filePath(QStringLiteral("Saved.ini")));
    QVERIFY(saved.contains("\r\n[InputFolder] = /srv/M\xfcller\r\n"));

    const Run redirected = runVarnel({QStringLiteral("--print-job"), file});
    QCOMPARE(redirected.exitCode, 0);
    QCOMPARE(redirected.out, saved);

    Terminal terminal;
    QVERIFY(!terminal.name.isEmpty());
    const Run shown = runVarnel({QStringLiteral("--print-job"), file}, QString(), {}, terminal.name);
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(shown.err, QByteArray());
    COMPARE_LINES(terminal.shown(), QString::fromLatin1(saved).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8());
}

// One line on standard error in a locale whose character set is not UTF-8 (the C locale, and a
// Latin-1 locale made with localedef); none in a UTF-8 locale, nor where the locale named is UTF-8
// but missing from the system, whose terminal reads UTF-8 all the same.
void TestJobFileCommandLine::warnsOfALocaleNotInUtf8_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("warning"); // empty: none
    const QString notUtf8 = QStringLiteral("varnel: The locale's character set is %1 (%2), not UTF-8. Varnel reads "
                                           "file names and arguments and writes its messages in UTF-8 whatever the "
                                           "locale, so letters beyond ASCII may show wrong here. Start it in a UTF-8 "
                                           "locale, such as %3.\n");
    QTest::newRow("C") << "LC_ALL" << "C"
                       << notUtf8.arg(QLatin1String("ANSI_X3.4-1968"), QLatin1String("LC_ALL=C"),
                                      QLatin1String("LC_ALL=C.UTF-8"));
    QTest::newRow("Latin-1") << "LANG" << "de_DE.ISO-8859-1"
                             << notUtf8.arg(QLatin1String("ISO-8859-1"), QLatin1String("LANG=de_DE.ISO-8859-1"),
                                            QLatin1String("LANG=de_DE.UTF-8"));
    QTest::newRow("C.UTF-8") << "LC_ALL" << "C.UTF-8" << QString();
    QTest::newRow("UTF-8, missing") << "LANG" << "ru_RU.UTF-8" << QString();
}

void TestJobFileCommandLine::warnsOfALocaleNotInUtf8()
{
    QFETCH(QString, variable);
    QFETCH(QString, locale);
    QFETCH(QString, warning);
    QTemporaryDir locales; // LOCPATH, but for C.UTF-8: the Latin-1 locale alone
    if (locale == QLatin1String("de_DE.ISO-8859-1")) {
        QProcess made;
        made.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                  QStringLiteral("ISO-8859-1"), locales.filePath(locale)});
        QVERIFY(made.waitForFinished(60000));
        QVERIFY(QFileInfo::exists(locales.filePath(locale + QStringLiteral("/LC_CTYPE"))));
    }
    QHash<QString, QString> environment{{QStringLiteral("LC_ALL"), QString()}, {QStringLiteral("LANG"), QString()}};
    environment.insert(variable, locale);
    if (locale != QLatin1String("C.UTF-8"))
        environment.insert(QStringLiteral("LOCPATH"), locales.path());
    const Run run = runVarnel({QStringLiteral("--version")}, QString(), environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("Varnel 10.2\n"));
    QCOMPARE(QString::fromUtf8(run.err), warning);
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
