#include "backgroundjob.h"

#include <chrono>
#include <deque>
#include <thread>

namespace {
// The threads that run pieces of work. A piece never waits for a thread: where no thread is idle, a
// new one starts. A thread idle for kIdle ends. The threads outlive the program's static objects
// (they are never destroyed), so one still waiting at exit touches nothing destroyed.
class PieceThreads {
public:
    static PieceThreads& instance()
    {
        static PieceThreads* threads = new PieceThreads;
        return *threads;
    }

    void run(std::shared_ptr<BackgroundJob::Piece> piece)
    {
        std::unique_lock lock(mutex_);
        waiting_.push_back(std::move(piece));
        if (qsizetype(waiting_.size()) > idle_) {
            lock.unlock();
            std::thread([this] { serve(); }).detach();
            return;
        }
        arrived_.notify_one();
    }

private:
    static constexpr auto kIdle = std::chrono::seconds(5);

    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (waiting_.empty()) {
                ++idle_;
                const bool arrived = arrived_.wait_for(lock, kIdle, [this] { return !waiting_.empty(); });
                --idle_;
                if (!arrived)
                    return;
            }
            std::shared_ptr<BackgroundJob::Piece> piece = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            piece->run();
            piece->ended();
            piece.reset();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::shared_ptr<BackgroundJob::Piece>> waiting_;
    qsizetype idle_ = 0;
};
} // namespace

void BackgroundJob::Piece::ended()
{
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void BackgroundJob::Piece::waitForEnd()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ended_; });
}

void BackgroundJob::wait()
{
    if (piece_)
        piece_->waitForEnd();
    piece_.reset();
}

void BackgroundJob::runOnAThread(std::shared_ptr<Piece> piece)
{
    PieceThreads::instance().run(std::move(piece));
}
