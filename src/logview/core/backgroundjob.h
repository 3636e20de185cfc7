#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// A piece of work off the caller's thread, the one kind of background work of the log viewer: its
// scan (and the scan's second half), Find, the copy, the summary and following the log. One piece at
// a time: starting another stops the one before, and so does the end of the job. The work gets a
// flag that asks it to stop. Each piece has a thread to itself while it runs, so a piece may wait
// for another; threads that have ended a piece wait a few seconds for the next one, so that Find
// pressed again or the follower's next look starts no thread.
class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { cancel(); }

    // Runs work(stop).
    template <typename Work>
    void start(Work work)
    {
        cancel();
        auto stop = std::make_shared<std::atomic<bool>>(false);
        launch(stop, [stop, work = std::move(work)]() mutable { work(*stop); });
    }

    // Runs work(stop) and hands its result to `done` on the receiver's thread, unless the work was
    // stopped meanwhile.
    template <typename Work, typename Done>
    void start(QObject* receiver, Work work, Done done)
    {
        cancel();
        auto stop = std::make_shared<std::atomic<bool>>(false);
        running_ = true;
        launch(stop, [this, stop, receiver = QPointer<QObject>(receiver), work = std::move(work),
                      done = std::move(done)]() mutable {
            auto result = work(*stop);
            QMetaObject::invokeMethod(
                receiver.data(),
                [this, stop, done = std::move(done), result = std::move(result)]() mutable {
                    if (*stop)
                        return;
                    running_ = false;
                    done(std::move(result));
                },
                Qt::QueuedConnection);
        });
    }

    // Waits for the work to end of itself, with all it holds let go.
    void wait();
    // Stops the work and waits for it; its result is dropped.
    void cancel()
    {
        if (stop_)
            *stop_ = true;
        wait();
        running_ = false;
    }
    // A piece of work whose result is still to be handed over.
    bool running() const { return running_; }

    // A piece of work as a thread takes it, and whether it has ended.
    class Piece {
    public:
        virtual ~Piece() = default;
        virtual void run() = 0;
        void ended();
        void waitForEnd();

    private:
        std::mutex mutex_;
        std::condition_variable changed_;
        bool ended_ = false;
    };

private:
    template <typename Body>
    void launch(std::shared_ptr<std::atomic<bool>> stop, Body body)
    {
        struct Work final : Piece {
            explicit Work(Body b) : body(std::move(b)) {}
            void run() override
            {
                Body taken = std::move(body); // what the work holds goes before it is said to have ended
                taken();
            }
            Body body;
        };
        stop_ = std::move(stop);
        piece_ = std::make_shared<Work>(std::move(body));
        runOnAThread(piece_);
    }
    static void runOnAThread(std::shared_ptr<Piece> piece);

    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<Piece> piece_;
    bool running_ = false;
};
