// The completion watch on its own: its states, its timer in each state, and that only a look that
// finds the lock file gone ends the run, once.
#include "run/completionwatch.h"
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
    // One letter per step: "s" start, "x" stop, "L" a look with the lock file there, "-" a look
    // without it; then the state after each step, and how often the run ended.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("statesAfter");
    QTest::addColumn<int>("endings");
    QTest::newRow("no lock at the first look") << "s-" << "AI" << 1;
    QTest::newRow("lock for two looks, then gone") << "sLL-" << "APPI" << 1;
    QTest::newRow("looks after the end change nothing") << "s--L" << "AIII" << 1;
    QTest::newRow("looks before any run change nothing") << "-L" << "II" << 0;
    QTest::newRow("stopped while polling: the run does not end") << "sLx-" << "APII" << 0;
    QTest::newRow("a run during a run waits its first interval afresh") << "sLsL-" << "APAPI" << 1;
}

void TestCompletionWatch::states()
{
    QFETCH(QString, steps);
    QFETCH(QString, statesAfter);
    QFETCH(int, endings);
    QTemporaryDir program;
    FakeConsole console;
    CompletionWatch watch(program.path(), &console, kFirstMs, kPollMs);
    QSignalSpy ended(&watch, &CompletionWatch::runEnded);
    const QString lock = EngineLockFilePath(program.path());

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QChar step = steps.at(i);
        if (step == QLatin1Char('s')) {
            watch.start();
        } else if (step == QLatin1Char('x')) {
            watch.stop();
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
        QVERIFY2(watch.timer()->isActive() == (state != QLatin1Char('I')), where);
        QVERIFY2(watch.timer()->interval() == (state == QLatin1Char('P') ? kPollMs : kFirstMs), where);
    }
    QCOMPARE(ended.count(), endings);
    QCOMPARE(console.calls.count(QStringLiteral("release")), endings);
}

QTEST_MAIN(TestCompletionWatch)
#include "tst_completionwatch.moc"
