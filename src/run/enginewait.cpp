#include "run/enginewait.h"

#include "platform/attachedengine.h"
#include "platform/stopsignals.h"

#include <QFileInfo>

namespace {
// Only for when the folder watch sees nothing (a file system without change notices): a lock file
// removal is then seen within this time.
constexpr int kPollFallbackMs = 100;
} // namespace

EngineWait::EngineWait(AttachedEngine& engine, const QString& lockPath, int timeoutMs, int lockBoundMs, StopSignals& stops)
    : engine_(engine), stops_(stops), lockPath_(lockPath), lockBoundMs_(lockBoundMs)
{
    QObject::connect(&stops, &StopSignals::stopRequested, &loop_, [this](int signalNumber) {
        stopSignal_ = signalNumber;
        finish(Ending::Stopped);
    });
    folderWatch_.addPath(QFileInfo(lockPath).absolutePath());
    QObject::connect(&folderWatch_, &QFileSystemWatcher::directoryChanged, &loop_, [this] { check(); });
    QObject::connect(&engine_, &AttachedEngine::exited, &loop_, [this] { check(); });
    poll_.setInterval(kPollFallbackMs);
    QObject::connect(&poll_, &QTimer::timeout, &loop_, [this] { check(); });
    timeout_.setSingleShot(true);
    if (timeoutMs > 0)
        timeout_.setInterval(timeoutMs);
    QObject::connect(&timeout_, &QTimer::timeout, &loop_, [this] { finish(Ending::TimedOut); });
    lockBound_.setSingleShot(true);
    QObject::connect(&lockBound_, &QTimer::timeout, &loop_, [this] { finish(Ending::LockLeftBehind); });
}

EngineWait::Ending EngineWait::wait()
{
    poll_.start();
    if (timeout_.interval() > 0)
        timeout_.start();
    check(); // the engine may have ended before the loop runs
    if (!done_)
        loop_.exec();
    // On Windows Ctrl+C reaches the engine too, which may end before the stop is announced: the
    // user's stop still holds.
    if (ending_ != Ending::Stopped) {
        if (const std::optional<int> pending = stops_.takePending()) {
            stopSignal_ = *pending;
            ending_ = Ending::Stopped;
        }
    }
    return ending_;
}

void EngineWait::check()
{
    if (done_)
        return;
    if (engine_.running())
        return;
    if (!QFileInfo::exists(lockPath_)) {
        finish(Ending::Ended);
        return;
    }
    if (!lockBound_.isActive())
        lockBound_.start(lockBoundMs_);
}

void EngineWait::finish(Ending ending)
{
    if (done_)
        return;
    done_ = true;
    ending_ = ending;
    poll_.stop();
    timeout_.stop();
    lockBound_.stop();
    loop_.exit();
}
