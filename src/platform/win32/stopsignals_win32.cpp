#include "platform/stopsignals.h"

#include <QWinEventNotifier>

#include <atomic>

#include <windows.h>

namespace {
// Windows calls the handler on a thread of its own: it only notes the event and sets an event
// object, which the event loop watches.
std::atomic<int> gPending{-1};
HANDLE gStopEvent = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console or logging off: the job's kill-on-close ends the engine
    gPending.store(int(event));
    SetEvent(gStopEvent);
    return TRUE;
}

// The status Windows gives a console program ended by Ctrl+C or Ctrl+Break (STATUS_CONTROL_C_EXIT).
constexpr UINT kControlCExit = 0xC000013A;
} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    gStopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!gStopEvent)
        return;
    auto* notifier = new QWinEventNotifier(gStopEvent, this);
    notifier_ = notifier;
    connect(notifier, &QWinEventNotifier::activated, this, &StopSignals::readPending);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopSignals::~StopSignals()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    delete notifier_;
    if (gStopEvent)
        CloseHandle(gStopEvent);
    gStopEvent = nullptr;
    gPending.store(-1);
}

std::optional<int> StopSignals::takePending()
{
    const int event = gPending.exchange(-1);
    if (event < 0)
        return std::nullopt;
    return event;
}

QString StopSignals::describe(int signalNumber)
{
    return signalNumber == CTRL_BREAK_EVENT ? QStringLiteral("Ctrl+Break") : QStringLiteral("Ctrl+C");
}

void StopSignals::endAsSignalled(int)
{
    ExitProcess(kControlCExit);
}
