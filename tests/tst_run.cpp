// Run and its completion watch on the real main window, with a recording console and prompter:
// the question, the order of the steps, the engine's command, and that the window follows the
// watch (whose states tst_completionwatch tests on their own).
#include "app/mainform.h"
#include "run/completionwatch.h"
#include "support/codepagecases.h"
#include "support/controls.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"
#include "support/scopedenvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
constexpr int kFirstMs = 300;
constexpr int kPollMs = 10;
constexpr int kLockLeftBehindMs = 100;

const QString kQuestion = QStringLiteral(
    "Run Varnel with these options?\r\nNote that existing files in the Reports folder for this "
    "project may be overwritten!");

QList<QPushButton*> jobButtons(MainForm& form)
{
    MainFormUi& ui = form.ui();
    return {ui.CommandRunJob,     ui.CommandLoadJob, ui.CommandViewLog, ui.CommandQuit,
            ui.CommandViewOutput, ui.CommandNewJob,  ui.CommandSaveJob};
}

// The enabled state of the seven job buttons, one letter each: E enabled, d disabled.
QString buttonStates(MainForm& form)
{
    QString states;
    for (QPushButton* button : jobButtons(form))
        states += button->isEnabled() ? QLatin1Char('E') : QLatin1Char('d');
    return states;
}

// A main window whose program folder and working folder are temporary, with intervals short
// enough to watch a run in a test. Unless a test says otherwise, a lock file is not asked about
// within the test's time.
struct RunFixture : MainWindowHarness {
    explicit RunFixture(int lockLeftBehindMs = 600000)
        : MainWindowHarness(
              {.working = WorkingFolder::OwnFolder, .watchFirstIntervalMs = kFirstMs, .watchPollIntervalMs = kPollMs,
               .watchLockLeftBehindMs = lockLeftBehindMs})
    {
    }

    QString lockPath() const { return folders().programFile(QStringLiteral("Varnel.lok")); }
    void setLock(bool present)
    {
        if (present)
            QFile(lockPath()).open(QIODevice::WriteOnly);
        else
            QFile::remove(lockPath());
    }
    void run(const QString& name)
    {
        ui().TextProjectName->setText(name);
        form().RunJob();
    }
    QTimer& timer() { return *watchTimer(form().completionWatch()); }
};
} // namespace

class TestRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runWritesAsksThenStartsInOrder();
    void cancelKeepsTheJobFileAndChangesNothingElse();
    void refusedJobFileStopsTheRun_data();
    void refusedJobFileStopsTheRun();
    void engineCommand_data();
    void engineCommand();
    void typedNameWithSpacesReachesTheEngineWhole();
    void consoleReadsTheEnginesCodePage_data();
    void consoleReadsTheEnginesCodePage();
    void buttonsComeBackWhenTheRunEnds_data();
    void buttonsComeBackWhenTheRunEnds();
    void lockLeftBehind_data();
    void lockLeftBehind();
    void newDuringARunStopsTheWatch();
    void runDuringARunReusesTheConsole();
};

void TestRun::runWritesAsksThenStartsInOrder()
{
    RunFixture f;
    QString statesAtAllocate;
    bool timerArmedAtAllocate = false;
    f.console.onCall = [&](const QString& call) {
        if (call != QLatin1String("allocate"))
            return;
        statesAtAllocate = buttonStates(f.form());
        timerArmedAtAllocate = f.timer().isActive() && f.timer().interval() == kFirstMs;
    };
    f.run(QStringLiteral("Demo"));

    QCOMPARE(f.prompter.questions, QStringList{kQuestion});
    QCOMPARE(f.prompter.questionTitles, QStringList{QStringLiteral("Varnel")});
    QVERIFY(QFile::exists(f.folders().workFile(QStringLiteral("Demo.ini"))));
    QCOMPARE(f.console.calls, (QStringList{QStringLiteral("shortFolderPath"), QStringLiteral("allocate"),
                                           QStringLiteral("removeCloseCommand"), QStringLiteral("startEngine")}));
    // The buttons are gone and the watch armed before the console opens.
    QCOMPARE(statesAtAllocate, QStringLiteral("ddddddd"));
    QVERIFY(timerArmedAtAllocate);
}

void TestRun::cancelKeepsTheJobFileAndChangesNothingElse()
{
    RunFixture f;
    f.prompter.answer = false;
    f->ui().TextProjectName->setText(QStringLiteral("Demo"));
    const QString before = buttonStates(f.form());
    f->RunJob();

    QCOMPARE(f.prompter.questions.size(), 1);
    QVERIFY(QFile::exists(f.folders().workFile(QStringLiteral("Demo.ini"))));
    QVERIFY(f.console.calls.isEmpty());
    QVERIFY(!f.timer().isActive());
    QCOMPARE(f.timer().interval(), kFirstMs);
    QCOMPARE(buttonStates(f.form()), before);
}

void TestRun::refusedJobFileStopsTheRun_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder in the name") << QStringLiteral("../Escape");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("quotes Windows does not allow") << QStringLiteral("say\"hi\"");
    QTest::newRow("device name") << QStringLiteral("LPT1");
}

void TestRun::refusedJobFileStopsTheRun()
{
    QFETCH(QString, name);
    RunFixture f;
    f.run(name);

    QCOMPARE(f.prompter.errors.size(), 1);
    QCOMPARE(f.prompter.errorTitles, QStringList{QStringLiteral("Varnel")});
    QVERIFY(f.prompter.questions.isEmpty());
    QVERIFY(f.console.calls.isEmpty());
    QVERIFY(!f.timer().isActive());
    QVERIFY(QDir(f.folders().work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestRun::engineCommand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("windowsTail");
    QTest::newRow("ordinary") << "Shop" << "--c=Shop.ini" << " --c=\"Shop.ini\"";
    QTest::newRow("empty name") << "" << "--c=.ini" << " --c=\".ini\"";
    QTest::newRow("dot dot: a name like any other") << ".." << "--c=...ini" << " --c=\"...ini\"";
    QTest::newRow("single quotes") << "say'hi'" << "--c=say'hi'.ini" << " --c=\"say'hi'.ini\"";
    QTest::newRow("shell characters") << "a;rm$(x)&`y`" << "--c=a;rm$(x)&`y`.ini" << " --c=\"a;rm$(x)&`y`.ini\"";
}

void TestRun::engineCommand()
{
    QFETCH(QString, name);
    QFETCH(QString, argument);
    QFETCH(QString, windowsTail);
    RunFixture f;
    f.run(name);

    QCOMPARE(f.console.started.size(), 1);
    const EngineCommand& command = f.console.started.first();
    const QString program = FakeConsole::shortFormOf(f->services().programFolder)
                            + QDir::separator() + QStringLiteral("Varnel.exe");
    QCOMPARE(command.program, program);
    QCOMPARE(command.arguments, QStringList{argument});
    QCOMPARE(command.commandLine, QLatin1Char('"') + program + QLatin1Char('"') + windowsTail);
    QVERIFY(QFile::exists(f.folders().workFile(name + QStringLiteral(".ini"))));
}

void TestRun::typedNameWithSpacesReachesTheEngineWhole()
{
    // F5 while the name box still has the focus: the spaces have not been taken out yet.
    RunFixture f;
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(&f.form()));
    f->ui().TextProjectName->setFocus();
    QTest::keyClicks(f->ui().TextProjectName, QStringLiteral("My Shop"));
    f->ui().MenuRun->trigger();

    QCOMPARE(f.console.started.size(), 1);
    QCOMPARE(f.console.started.first().arguments, QStringList{QStringLiteral("--c=My Shop.ini")});
    QVERIFY(f.console.started.first().commandLine.endsWith(QStringLiteral(" --c=\"My Shop.ini\"")));
    QVERIFY(QFile::exists(f.folders().workFile(QStringLiteral("My Shop.ini"))));
}

void TestRun::consoleReadsTheEnginesCodePage_data()
{
    QTest::addColumn<QByteArray>("engine"); // empty: no engine yet
    QTest::addColumn<QByteArray>("locale"); // LC_ALL; the test machine has no Russian or Japanese locale
    QTest::addColumn<CodePage>("codePage");
    const QByteArray windowsProgram("MZ\x90\0", 4);
    QTest::newRow("no engine yet: wine's OEM code page") << QByteArray() << QByteArray("ru_RU.UTF-8")
                                                          << CodePage::windows(866);
    QTest::newRow("Windows engine: wine's OEM code page") << windowsProgram << QByteArray("ja_JP.UTF-8")
                                                           << CodePage::windows(932);
    QTest::newRow("Windows engine, English") << windowsProgram << QByteArray("C.UTF-8") << CodePage::windows(437);
    QTest::newRow("native engine: the locale's character set") << QByteArray("#!/bin/sh\n") << QByteArray("C.UTF-8")
                                                                << CodePage::windows(CodePage::kUtf8);
}

// The console is told the code page the engine writes its output in, as the engine is started.
void TestRun::consoleReadsTheEnginesCodePage()
{
    QFETCH(QByteArray, engine);
    QFETCH(QByteArray, locale);
    QFETCH(CodePage, codePage);
    const ScopedEnvironment environment("LC_ALL", locale);
    RunFixture f;
    if (!engine.isEmpty())
        writeBytes(f.folders().programFile(QStringLiteral("Varnel.exe")), engine);
    f.run(QStringLiteral("Shop"));

    QCOMPARE(f.console.started.size(), 1);
    QCOMPARE(f.console.started.first().outputCodePage, codePage);
}

void TestRun::buttonsComeBackWhenTheRunEnds_data()
{
    // The watch's states are tested on the watch itself (tst_completionwatch); here, that the window
    // follows it on its own timer, whichever way the run ends.
    QTest::addColumn<bool>("engineRuns"); // else it has ended at its start
    QTest::addColumn<bool>("lockAtStart");
    QTest::newRow("the lock file goes") << false << true;
    QTest::newRow("the engine ends without making one") << true << false;
}

void TestRun::buttonsComeBackWhenTheRunEnds()
{
    QFETCH(bool, engineRuns);
    QFETCH(bool, lockAtStart);
    RunFixture f;
    f.console.engineRunsOnStart = engineRuns;
    f.setLock(lockAtStart);
    f.run(QStringLiteral("Demo"));
    QCOMPARE(f.timer().interval(), kFirstMs);
    QTRY_COMPARE_WITH_TIMEOUT(f.timer().interval(), kPollMs, 5000);
    QTest::qWait(5 * kPollMs); // several looks find the run going on
    QCOMPARE(buttonStates(f.form()), QStringLiteral("ddddddd"));
    QVERIFY(f.console.open);

    if (lockAtStart)
        f.setLock(false);
    else
        f.console.endEngine();
    QTRY_COMPARE_WITH_TIMEOUT(buttonStates(f.form()), QStringLiteral("EEEEEEE"), 5000);
    QVERIFY(!f.timer().isActive());
    QCOMPARE(f.timer().interval(), kFirstMs);
    QVERIFY(!f.console.open);
    QCOMPARE(f.console.calls.count(QStringLiteral("release")), 1);
}

void TestRun::lockLeftBehind_data()
{
    // An engine that ended but left its lock file: the user is asked once whether to remove it. Run
    // given again during a run starts a second engine, which here ends at once (it finds the lock
    // file of the first): the question waits for every engine started.
    QTest::addColumn<bool>("secondRun");
    QTest::addColumn<bool>("engineEnds"); // the first engine's
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("lockRemains");
    QTest::newRow("OK removes the lock file; the buttons come back") << false << true << true << 1 << false;
    QTest::newRow("Cancel leaves it; the watch goes on") << false << true << false << 1 << true;
    QTest::newRow("engine still working: nothing is asked") << false << false << true << 0 << true;
    QTest::newRow("second engine ended, the first still working: nothing is asked") << true << false << true << 0
                                                                                    << true;
    QTest::newRow("both engines ended: asked once") << true << true << true << 1 << false;
}

void TestRun::lockLeftBehind()
{
    QFETCH(bool, secondRun);
    QFETCH(bool, engineEnds);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(bool, lockRemains);
    RunFixture f(kLockLeftBehindMs);
    f.console.engineRunsOnStart = true;
    f.run(QStringLiteral("Demo"));
    f.prompter.questions.clear(); // Run's own question, answered OK
    f.prompter.questionTitles.clear();
    f.prompter.answer = answer;
    QTRY_COMPARE_WITH_TIMEOUT(f.timer().interval(), kPollMs, 5000);
    f.setLock(true);
    if (secondRun) {
        f.console.engineRunsOnStart = false;
        f->ui().MenuRun->trigger();
        f.prompter.questions.removeFirst(); // the second Run's own question
        f.prompter.questionTitles.removeFirst();
        QCOMPARE(f.console.started.size(), 2);
    }
    if (engineEnds)
        f.console.endEngine(QStringLiteral("ended with exit status 3"));
    // Long enough for the question and for it to be asked again, were it asked more than once.
    QTest::qWait(kFirstMs + 3 * kLockLeftBehindMs);

    QCOMPARE(f.prompter.questions.size(), questions);
    QCOMPARE(QFile::exists(f.lockPath()), lockRemains);
    QCOMPARE(buttonStates(f.form()), lockRemains ? QStringLiteral("ddddddd") : QStringLiteral("EEEEEEE"));
    QCOMPARE(f.console.open, lockRemains);
    QCOMPARE(f.timer().isActive(), lockRemains);
    if (questions > 0) {
        QCOMPARE(f.prompter.questionTitles, QStringList{QStringLiteral("Varnel")});
        const QString question = f.prompter.questions.first();
        QVERIFY2(question.contains(QDir::toNativeSeparators(f.lockPath())), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("ended with exit status 3")), qPrintable(question));
    }
    if (!lockRemains)
        return;
    // The user may still remove the file by hand.
    f.setLock(false);
    QTRY_COMPARE_WITH_TIMEOUT(buttonStates(f.form()), QStringLiteral("EEEEEEE"), 5000);
    QCOMPARE(f.prompter.questions.size(), questions);
}

void TestRun::newDuringARunStopsTheWatch()
{
    RunFixture f;
    f.setLock(true);
    f.run(QStringLiteral("Demo"));
    f->ui().MenuNew->trigger();

    QVERIFY(!f.timer().isActive());
    QTest::qWait(kFirstMs + 5 * kPollMs);
    f.setLock(false);
    QTest::qWait(kFirstMs + 5 * kPollMs);
    // New's refresh gives back what the empty name allows; Load, New and Quit wait for a later run.
    QVERIFY(!f->ui().CommandLoadJob->isEnabled());
    QVERIFY(!f->ui().CommandNewJob->isEnabled());
    QVERIFY(!f->ui().CommandQuit->isEnabled());
    QVERIFY(f.console.open);

    f.run(QStringLiteral("Later"));
    QTRY_COMPARE_WITH_TIMEOUT(buttonStates(f.form()), QStringLiteral("EEEEEEE"), 5000);
    QVERIFY(!f.console.open);
}

void TestRun::runDuringARunReusesTheConsole()
{
    RunFixture f;
    f.setLock(true);
    f.run(QStringLiteral("First"));
    QTRY_COMPARE_WITH_TIMEOUT(f.timer().interval(), kPollMs, 5000);

    // The button is disabled now; the menu item still runs the command.
    f->ui().TextProjectName->setText(QStringLiteral("Second"));
    f->ui().MenuRun->trigger();

    QCOMPARE(f.timer().interval(), kFirstMs);
    QVERIFY(f.timer().isActive());
    QCOMPARE(f.console.calls.count(QStringLiteral("allocate")), 2);
    QCOMPARE(f.console.calls.count(QStringLiteral("release")), 0);
    QCOMPARE(f.console.started.size(), 2);
    QCOMPARE(f.console.started.last().arguments, QStringList{QStringLiteral("--c=Second.ini")});
    QCOMPARE(buttonStates(f.form()), QStringLiteral("ddddddd"));

    f.setLock(false);
    QTRY_COMPARE_WITH_TIMEOUT(buttonStates(f.form()), QStringLiteral("EEEEEEE"), 5000);
    QCOMPARE(f.console.calls.count(QStringLiteral("release")), 1);
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
