#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

// One piece of work off the window's thread at a time: starting another stops the one before,
// and so does the end of its owner. The work gets a flag that asks it to stop; its result is
// handed to `done` on the receiver's thread, unless it was stopped meanwhile.
class LogJob {
public:
    LogJob() = default;
    LogJob(const LogJob&) = delete;
    LogJob& operator=(const LogJob&) = delete;
    ~LogJob() { cancel(); }

    template <typename Work, typename Done>
    void start(QObject* receiver, Work work, Done done)
    {
        cancel();
        auto stop = std::make_shared<std::atomic<bool>>(false);
        stop_ = stop;
        running_ = true;
        thread_ = std::thread([this, receiver = QPointer<QObject>(receiver), stop, work = std::move(work),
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

    // Stops the work and waits for its thread; its result is dropped.
    void cancel()
    {
        if (stop_)
            *stop_ = true;
        if (thread_.joinable())
            thread_.join();
        running_ = false;
    }
    bool running() const { return running_; }

private:
    std::shared_ptr<std::atomic<bool>> stop_;
    std::thread thread_;
    bool running_ = false;
};
