// The log viewer's background work on threads kept for the next piece: every piece runs at once on
// a thread of its own, so a piece may wait for one started after it (as the scan's first half waits
// for its second), and a piece waited for has let go of all it held.
#include "logview/core/backgroundjob.h"

#include <QTest>

#include <array>
#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

class TestBackgroundJob : public QObject {
    Q_OBJECT

private slots:
    void piecesWaitingForEachOtherAllEnd();
    void waitedForPieceHasLetGo();
};

// Each piece waits for the one started after it. Pieces queued behind a busy thread would never end;
// the second round runs on the threads the first one left idle.
void TestBackgroundJob::piecesWaitingForEachOtherAllEnd()
{
    constexpr int kPieces = 6;
    for (int round = 0; round < 2; ++round) {
        std::array<BackgroundJob, kPieces> jobs;
        std::array<std::atomic<bool>, kPieces> ended{};
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        for (int i = 0; i < kPieces; ++i) {
            jobs[size_t(i)].start([&, i](const std::atomic<bool>&) {
                while (i + 1 < kPieces && !ended[size_t(i + 1)] && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(1ms);
                ended[size_t(i)] = i + 1 == kPieces || ended[size_t(i + 1)];
            });
        }
        for (BackgroundJob& job : jobs)
            job.wait();
        for (int i = 0; i < kPieces; ++i)
            QVERIFY2(ended[size_t(i)], qPrintable(QStringLiteral("round %1, piece %2 did not end").arg(round).arg(i)));
    }
}

// What the work holds is let go before wait() returns, as when its thread was joined: the caller may
// then destroy what it lent the work.
void TestBackgroundJob::waitedForPieceHasLetGo()
{
    for (int i = 0; i < 20; ++i) {
        auto held = std::make_shared<int>(i);
        const std::weak_ptr<int> watched = held;
        BackgroundJob job;
        job.start([held = std::move(held)](const std::atomic<bool>&) { std::this_thread::sleep_for(1ms); });
        job.wait();
        QVERIFY2(watched.expired(), qPrintable(QStringLiteral("run %1").arg(i)));
    }
}

QTEST_GUILESS_MAIN(TestBackgroundJob)
#include "tst_backgroundjob.moc"
