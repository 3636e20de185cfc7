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
    for (const int end : gPipe)
        ::fcntl(end, F_SETFD, FD_CLOEXEC); // the engine must not inherit them
    ::fcntl(gPipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readPending);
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

void StopSignals::readPending()
{
    unsigned char number = 0;
    if (::read(gPipe[0], &number, 1) == 1)
        Q_EMIT stopRequested(number);
}

void StopSignals::endAsSignalled(int signalNumber)
{
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber); // only if the signal is blocked
}
