#include "platform/stopsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler only writes the signal's number into a pipe; the event loop reads it (the self-pipe
// way: nothing else may be done safely inside a signal handler).
int gPipe[2] = {-1, -1};
const int kSignals[] = {SIGINT, SIGTERM};

void onSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    if (::pipe(gPipe) != 0)
        return;
    for (const int end : gPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC); // the engine must not inherit them
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    notifier_ = notifier;
    connect(notifier, &QSocketNotifier::activated, this, &StopSignals::readPending);
    setHandler(onSignal);
}

StopSignals::~StopSignals()
{
    setHandler(SIG_DFL);
    delete notifier_;
    for (int& end : gPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

std::optional<int> StopSignals::takePending()
{
    unsigned char number = 0;
    if (gPipe[0] >= 0 && ::read(gPipe[0], &number, 1) == 1)
        return number;
    return std::nullopt;
}

QString StopSignals::describe(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    default:
        return QStringLiteral("signal %1").arg(signalNumber);
    }
}

void StopSignals::endAsSignalled(int signalNumber)
{
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber); // only if the signal is blocked
}
