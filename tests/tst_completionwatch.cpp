// The completion watch on its own: its states, its timer in each state, and that a run ends once:
// when a look finds the lock file gone after it was there, or finds no lock file and the engine's
// process ended.
#include "run/completionwatch.h"
#include "support/controls.h"
#include "support/fakeconsole.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
constexpr int kFirstMs = 5000;
constexpr int kPollMs = 700;

QChar stateLetter(CompletionWatch::State state)
{
    switch (state) {
    case CompletionWatch::State::Idle:
        return QLatin1Char('I');
    case CompletionWatch::State::AwaitingFirstLook:
        return QLatin1Char('A');
    case CompletionWatch::State::AwaitingLock:
        return QLatin1Char('W');
    case CompletionWatch::State::Polling:
        return QLatin1Char('P');
    }
    return QLatin1Char('?');
}
} // namespace

class TestCompletionWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void states_data();
    void states();
};

void TestCompletionWatch::states_data()
{
    // One letter per step: "s" start, "x" stop, "r" an engine's process starts, "q" another engine
    // starts and ends at once, "e" every engine's process ends, "L" a look with the lock file there,
    // "-" a look without it; then the state after each step (W: awaiting the lock file), and how
    // often the run ended. Without "r" the engine has ended before the start.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("statesAfter");
    QTest::addColumn<int>("endings");
    QTest::newRow("no lock at the first look") << "s-" << "AI" << 1;
    QTest::newRow("lock for one look, then gone") << "sL-" << "API" << 1;
    QTest::newRow("lock for two looks, then gone") << "sLL-" << "APPI" << 1;
    QTest::newRow("lock for several looks, then gone") << "sLLLL-" << "APPPPI" << 1;
    QTest::newRow("looks after the end change nothing") << "s--L" << "AIII" << 1;
    QTest::newRow("looks before any run change nothing") << "-L" << "II" << 0;
    QTest::newRow("stopped while polling: the run does not end") << "sLx-" << "APII" << 0;
    QTest::newRow("a run during a run waits its first interval afresh") << "sLsL-" << "APAPI" << 1;
    QTest::newRow("engine still starting: no lock yet, the watch keeps looking") << "rs---L-" << "IAWWWPI" << 1;
    QTest::newRow("engine ends without ever locking") << "rs--e-" << "IAWWWI" << 1;
    QTest::newRow("lock gone while the engine still runs") << "rsLL-" << "IAPPI" << 1;
    QTest::newRow("stopped while awaiting the lock") << "rs-x-" << "IAWII" << 0;
    // Run given again during a run: the second engine ends at once, the first is still starting.
    QTest::newRow("a second engine ends at once: the first is waited for") << "rsq--L-" << "IAAWWPI" << 1;
    QTest::newRow("both engines ended, no lock") << "rsq-e-" << "IAAWWI" << 1;
}

void TestCompletionWatch::states()
{
    QFETCH(QString, steps);
    QFETCH(QString, statesAfter);
    QFETCH(int, endings);
    QTemporaryDir program;
    FakeConsole console;
    CompletionWatch watch({.programFolder = program.path(), .console = &console, .firstIntervalMs = kFirstMs,
                           .pollIntervalMs = kPollMs});
    QSignalSpy ended(&watch, &CompletionWatch::runEnded);
    const QString lock = EngineLockFilePath(program.path());

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QChar step = steps.at(i);
        if (step == QLatin1Char('s')) {
            watch.start();
        } else if (step == QLatin1Char('x')) {
            watch.stop();
        } else if (step == QLatin1Char('r')) {
            console.engineRunsOnStart = true;
            console.startEngine({});
        } else if (step == QLatin1Char('q')) {
            console.engineRunsOnStart = false;
            console.startEngine({});
        } else if (step == QLatin1Char('e')) {
            console.endEngine();
        } else {
            if (step == QLatin1Char('L'))
                QVERIFY(QFile(lock).open(QIODevice::WriteOnly));
            else
                QFile::remove(lock);
            watch.tick();
        }
        const QByteArray where = "after step " + QByteArray::number(i + 1);
        const QChar state = stateLetter(watch.state());
        QVERIFY2(state == statesAfter.at(i), where + " the state is " + QString(state).toLatin1());
        QVERIFY2(watchTimer(watch)->isActive() == (state != QLatin1Char('I')), where);
        const bool polling = state == QLatin1Char('P') || state == QLatin1Char('W');
        QVERIFY2(watchTimer(watch)->interval() == (polling ? kPollMs : kFirstMs), where);
    }
    QCOMPARE(ended.count(), endings);
    QCOMPARE(console.calls.count(QStringLiteral("release")), endings);
}

QTEST_MAIN(TestCompletionWatch)
#include "tst_completionwatch.moc"
