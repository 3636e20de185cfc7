// The engine's console on POSIX: the window, the engine's start in it, and its release.
#include <QtGlobal>
#include <QTest>

#ifndef Q_OS_WIN
#include "app/mainform.h"
#include "platform/desktop/console_posix.h"
#include "platform/desktop/consolewindow_posix.h"
#include "run/completionwatch.h"
#include "run/enginecommand.h"
#include "support/controls.h"
#include "support/mainwindowharness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// A program that shows what it was given and where it runs, on both of its output streams.
const char kEchoEngine[] =
    "#!/bin/sh\n"
    "echo \"argument count: $#\"\n"
    "for a in \"$@\"; do echo \"argument: [$a]\"; done\n"
    "echo \"folder: $(pwd)\"\n"
    "echo \"on the error stream\" >&2\n"
    "sleep 0.3\n"
    "echo \"later line\"\n";

// Writes the script as the engine's file in the given folder, under the name buildEngineCommand
// later starts, then sets its permissions; tests pass permissions without ExeOwner to get a file
// that exists but cannot start.
QString writeProgram(const QTemporaryDir& folder, const QByteArray& text, QFile::Permissions permissions)
{
    const QString path = folder.filePath(QString::fromLatin1(kEngineFileName));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    file.setPermissions(permissions);
    return path;
}

// Owner read, write and execute only: enough for the test process to start the script through its
// #! line.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Finds console windows by object name rather than through the console's pointer, so a test can
// tell that exactly one exists, or that none is left after release.
QList<QWidget*> consoleWindows()
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("EngineConsole"))
            found.append(w);
    return found;
}
} // namespace

class TestRunConsole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowIsMaximisedWithoutCloseAndLetsTheProgramQuit();
    void userCannotCloseTheAttachedConsole();
    void releaseClosesTheWindow();
    void allocateTwiceReusesTheWindow();
    void engineOutputIsShownLiveWithItsArgumentWhole();
    void engineThatCannotStartIsReported_data();
    void engineThatCannotStartIsReported();
    void missingEngineRunEndsAtTheFirstTest();
    void lateLockKeepsTheRunAndTheConsoleWaitsForTheEngine();
    void engineEndIsTheLastLineAndStopsTheClock_data();
    void engineEndIsTheLastLineAndStopsTheClock();
    void outputIsReadInTheEnginesCodePage();
};

void TestRunConsole::windowIsMaximisedWithoutCloseAndLetsTheProgramQuit()
{
    PosixConsole console;
    console.allocate();
    console.removeCloseCommand();
    EngineConsoleWindow* window = console.window();
    QVERIFY(window);
    QCOMPARE(consoleWindows(), QList<QWidget*>{window});
    QVERIFY(window->isVisible());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    // With WA_QuitOnClose off, an open console does not keep the application running once the main
    // window has closed.
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    const QFontMetrics metrics(window->findChild<QPlainTextEdit*>()->font());
    // Equal widths for 'i' and 'W' show the text area uses a fixed-pitch font.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    QVERIFY(window->windowTitle().contains(QStringLiteral("0:00:00 elapsed")));
}

void TestRunConsole::userCannotCloseTheAttachedConsole()
{
    PosixConsole console;
    console.allocate();
    // close() returns false when the window ignores the close event, so the user cannot close it
    // while it is attached.
    QVERIFY(!console.window()->close());
    QVERIFY(console.window()->isVisible());
}

void TestRunConsole::releaseClosesTheWindow()
{
    PosixConsole console;
    console.allocate();
    console.release();
    QVERIFY(!console.window());
    QVERIFY(consoleWindows().isEmpty());
    console.release(); // a second release, as after New stopped a watch, is harmless
}

void TestRunConsole::allocateTwiceReusesTheWindow()
{
    PosixConsole console;
    console.allocate();
    EngineConsoleWindow* first = console.window();
    // The second allocate, as when Run is given during a run, must not open another window.
    console.allocate();
    QCOMPARE(console.window(), first);
    QCOMPARE(consoleWindows().size(), 1);
}

void TestRunConsole::engineOutputIsShownLiveWithItsArgumentWhole()
{
    QTemporaryDir program;
    writeProgram(program, kEchoEngine, kExecutable);
    PosixConsole console;
    console.allocate();
    // Quotes, a semicolon, command substitution and a glob: if the name passed through a shell,
    // the script would see several arguments or expanded text. A count of one and the whole
    // bracketed argument show it reached the program as a single argument.
    const QString name = QStringLiteral("My \"Shop\"; $(touch x) *");
    console.startEngine(buildEngineCommand(program.path(), name + QStringLiteral(".ini")));

    EngineConsoleWindow* window = console.window();
    // Waiting for the error-stream line shows both output streams reach the window.
    QTRY_VERIFY_WITH_TIMEOUT(window->text().contains(QStringLiteral("on the error stream")), 5000);
    // Shown while the engine still runs: its last line is not there yet.
    QVERIFY(!window->text().contains(QStringLiteral("later line")));
    QVERIFY(window->text().contains(QStringLiteral("argument count: 1\n")));
    QVERIFY(window->text().contains(QStringLiteral("argument: [--c=") + name + QStringLiteral(".ini]")));
    // The engine runs in the test process's current folder.
    QVERIFY(window->text().contains(QStringLiteral("folder: ") + QDir::currentPath()));
    QTRY_VERIFY_WITH_TIMEOUT(window->text().contains(QStringLiteral("later line")), 5000);
}

void TestRunConsole::engineThatCannotStartIsReported_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false << "the file does not exist";
    QTest::newRow("not executable") << true << "the file is not executable";
}

void TestRunConsole::engineThatCannotStartIsReported()
{
    QFETCH(bool, present);
    QFETCH(QString, reason);
    QTemporaryDir program;
    if (present)
        writeProgram(program, kEchoEngine, QFile::ReadOwner | QFile::WriteOwner);
    PosixConsole console;
    console.allocate();
    console.startEngine(buildEngineCommand(program.path(), QStringLiteral("Shop.ini")));

    const QString text = console.window()->text();
    QVERIFY2(text.contains(program.filePath(QStringLiteral("Varnel.exe"))), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(!console.window()->clockRunning()); // nothing runs, so nothing is timed
}

void TestRunConsole::missingEngineRunEndsAtTheFirstTest()
{
    PosixConsole console;
    MainWindowHarness form(quickRunThrough(console));
    form.ui().TextProjectName->setText(QStringLiteral("Shop"));
    // No engine file was written to the program folder, so startEngine reports it missing in the
    // console; the buttons still come back only at the watch's first look, which finds no lock
    // file.
    form->RunJob();

    QVERIFY(console.window()->text().contains(QStringLiteral("does not exist")));
    QVERIFY(!form.ui().CommandRunJob->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(form.ui().CommandRunJob->isEnabled(), 5000);
    QVERIFY(form.ui().CommandQuit->isEnabled());
    QVERIFY(!watchTimer(form->completionWatch())->isActive());
    QVERIFY(consoleWindows().isEmpty());
}

// An engine slow to start (as under wine): no lock file at the first look. The buttons stay grey
// until the lock file has come and gone; the released console stays until the engine has ended.
void TestRunConsole::lateLockKeepsTheRunAndTheConsoleWaitsForTheEngine()
{
    PosixConsole console;
    MainWindowHarness form(quickRunThrough(console));
    const QString engine = form.folders().programFile(QString::fromLatin1(kEngineFileName));
    QFile file(engine);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script waits 1 s, creates the lock beside itself, holds it 0.5 s, removes it, then works
    // on for 2 s before its last line. The run should end at the lock's removal, while the engine
    // is still running.
    file.write("#!/bin/sh\nlock=\"$(dirname \"$0\")/Varnel.lok\"\nsleep 1\n: > \"$lock\"\nsleep 0.5\n"
               "rm \"$lock\"\necho after the lock\nsleep 2\necho last words\n");
    file.close();
    file.setPermissions(kExecutable);
    const QString lock = form.folders().programFile(QStringLiteral("Varnel.lok"));
    QStringList statesAfterLooks;
    bool greyWhileLocked = true;
    // At each tick of the watch's timer, records the watch's state and checks that the Run button
    // is grey whenever the lock file exists.
    QObject::connect(watchTimer(form->completionWatch()), &QTimer::timeout, [&] {
        statesAfterLooks << QString::number(int(form->completionWatch().state()));
        if (QFile::exists(lock))
            greyWhileLocked = greyWhileLocked && !form.ui().CommandRunJob->isEnabled();
    });
    form.ui().TextProjectName->setText(QStringLiteral("Shop"));
    form->RunJob();

    QTRY_VERIFY_WITH_TIMEOUT(form.ui().CommandRunJob->isEnabled(), 10000);
    QVERIFY(greyWhileLocked);
    // At the first look the engine is still in its first sleep, so no lock exists; the watch waits
    // for one rather than ending the run.
    QCOMPARE(statesAfterLooks.value(0), QString::number(int(CompletionWatch::State::AwaitingLock)));
    QVERIFY(statesAfterLooks.contains(QString::number(int(CompletionWatch::State::Polling))));
    // Released, but the engine still runs: its console stays, and still cannot be closed.
    QVERIFY(console.window());
    QVERIFY(!console.window()->close());
    QVERIFY(!console.window()->text().contains(QStringLiteral("last words")));
    // The window goes only once the script has finished its last sleep and ended.
    QTRY_VERIFY_WITH_TIMEOUT(!console.window(), 10000);
    QVERIFY(consoleWindows().isEmpty());
}

void TestRunConsole::engineEndIsTheLastLineAndStopsTheClock_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("exit 0") << QByteArray("exit 0") << "The engine's process ended with exit status 0.";
    QTest::newRow("exit 3") << QByteArray("exit 3") << "The engine's process ended with exit status 3.";
    // $$ is the shell's own process id, so the script kills itself with that signal.
    QTest::newRow("killed") << QByteArray("kill -KILL $$")
                            << "The engine's process was ended by signal 9 (SIGKILL).";
    QTest::newRow("terminated") << QByteArray("kill -TERM $$")
                                << "The engine's process was ended by signal 15 (SIGTERM).";
}

void TestRunConsole::engineEndIsTheLastLineAndStopsTheClock()
{
    QFETCH(QByteArray, ending);
    QFETCH(QString, lastLine);
    QTemporaryDir program;
    writeProgram(program, "#!/bin/sh\necho working\nsleep 0.3\necho done\n" + ending + "\n", kExecutable);
    PosixConsole console;
    console.allocate();
    console.startEngine(buildEngineCommand(program.path(), QStringLiteral("Shop")));
    EngineConsoleWindow* window = console.window();
    // The clock starts as the engine starts.
    QVERIFY(window->clockRunning());

    QTRY_VERIFY_WITH_TIMEOUT(!window->clockRunning(), 5000);
    // The end line comes straight after the engine's own output, and nothing follows it.
    QCOMPARE(window->text(), QStringLiteral("working\ndone\n") + lastLine + QLatin1Char('\n'));
}

// A line of UTF-8, then Japanese in code page 932 cut after a lead byte, the rest written a moment
// later (the window looks every 50 ms): each line as its bytes mean it, the character whole.
void TestRunConsole::outputIsReadInTheEnginesCodePage()
{
    QTemporaryDir program;
    // The first printf ends with a newline; the second writes one byte on its own, and the sleep
    // outlasts the window's 50 ms look, so the rest arrives in a later read.
    writeProgram(program,
                 "#!/bin/sh\nprintf '\\320\\237\\321\\200\\320\\270\\n'\nprintf '\\225'\nsleep 0.3\n"
                 "printf '\\134\\216\\246\\r\\n'\n",
                 kExecutable);
    PosixConsole console;
    console.allocate();
    EngineCommand command = buildEngineCommand(program.path(), QStringLiteral("Shop.ini"));
    // Sets the code page on the command directly, in place of the one buildEngineCommand chose.
    command.outputCodePage = CodePage::windows(932);
    console.startEngine(command);
    EngineConsoleWindow* window = console.window();

    // The first line, matched as UTF-8 text even though the command's code page is 932.
    QTRY_VERIFY_WITH_TIMEOUT(window->text().contains(QStringLiteral("\u041f\u0440\u0438\n")), 5000);
    // No replacement character: the byte written alone was held until the rest came, not decoded
    // by itself.
    QVERIFY2(!window->text().contains(QChar(0xfffd)), qPrintable(window->text()));
    // Waiting for the end line ensures all of the engine's output is in the window before the
    // whole text is checked.
    QTRY_VERIFY_WITH_TIMEOUT(window->text().contains(QStringLiteral("The engine's process")), 5000);
    QVERIFY2(window->text().startsWith(QStringLiteral("\u041f\u0440\u0438\n\u8868\u793a\n")), qPrintable(window->text()));
}

#else
// On Windows only a skipping test is built, so the test program still builds and reports a result.
class TestRunConsole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void posixOnly() { QSKIP("the POSIX console is not built on Windows"); }
};
#endif

// QTEST_MAIN creates the application object that the console's widgets need.
QTEST_MAIN(TestRunConsole)
#include "tst_runconsole.moc"
