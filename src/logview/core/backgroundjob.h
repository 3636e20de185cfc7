#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

// A piece of work on a thread of its own, the one kind of background work of the log viewer: its
// scan (and the scan's second half), Find, the copy and the summary. One piece at a time: starting
// another stops the one before, and so does the end of the job. The work gets a flag that asks it
// to stop.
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

    // Waits for the work to end of itself.
    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // Stops the work and waits for its thread; its result is dropped.
    void cancel()
    {
        if (stop_)
            *stop_ = true;
        wait();
        running_ = false;
    }
    // A piece of work whose result is still to be handed over.
    bool running() const { return running_; }

private:
    template <typename Body>
    void launch(std::shared_ptr<std::atomic<bool>> stop, Body body)
    {
        stop_ = std::move(stop);
        thread_ = std::thread(std::move(body));
    }

    std::shared_ptr<std::atomic<bool>> stop_;
    std::thread thread_;
    bool running_ = false;
};
