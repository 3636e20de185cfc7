#include "platform/attachedengine.h"

#include "platform/posix/childprocess.h"
#include "platform/posix/enginestart_posix.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Only where the system gives no process descriptor to watch: the exit is then seen within this time.
constexpr int kLookFallbackMs = 100;
// How often end() looks for the engine's exit while it waits.
constexpr int kEndLookMs = 5;
} // namespace

struct AttachedEngine::Impl {
    pid_t pid = -1;
    std::unique_ptr<ChildEndWatch> watch;
    int descriptor = -1; // readable once the process has exited
    std::unique_ptr<QSocketNotifier> exitNotice;

    ~Impl()
    {
        exitNotice.reset();
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

AttachedEngine::AttachedEngine(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {}

AttachedEngine::~AttachedEngine() = default;

QString AttachedEngine::start(const EngineCommand& command)
{
    ChildStart output;
    output.inheritOutput = true;
    QString problem;
    impl_->pid = startEngineChild(command, output, &problem);
    if (impl_->pid <= 0)
        return problem;
    impl_->watch = std::make_unique<ChildEndWatch>(impl_->pid, kLookFallbackMs);
    connect(impl_->watch.get(), &ChildEndWatch::ended, this, &AttachedEngine::exited);
#ifdef SYS_pidfd_open
    impl_->descriptor = int(::syscall(SYS_pidfd_open, impl_->pid, 0));
#endif
    if (impl_->descriptor >= 0) {
        impl_->exitNotice = std::make_unique<QSocketNotifier>(impl_->descriptor, QSocketNotifier::Read);
        connect(impl_->exitNotice.get(), &QSocketNotifier::activated, impl_->watch.get(), &ChildEndWatch::lookNow);
        // The descriptor stays readable once the process has gone.
        connect(impl_->watch.get(), &ChildEndWatch::ended, impl_->exitNotice.get(),
                [this] { impl_->exitNotice->setEnabled(false); });
    }
    return {};
}

bool AttachedEngine::running() const
{
    return impl_->watch && impl_->watch->running();
}

void AttachedEngine::end(int graceMs)
{
    // An engine that has already been reaped no longer holds its group's number, which another
    // process may then get; what it left running is no longer told apart from others.
    if (!running())
        return;
    // The engine leads its own session, so its process group has its process id.
    const pid_t group = impl_->pid;
    ::kill(-group, SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (!impl_->watch->lookNow() && waited.elapsed() < graceMs)
        ::usleep(kEndLookMs * 1000);
    // Whatever the engine started may outlive it; the group goes as a whole. Its number cannot have
    // been given to another process while any member of the group is left.
    ::kill(-group, SIGKILL);
    while (!impl_->watch->lookNow())
        ::usleep(kEndLookMs * 1000);
}
