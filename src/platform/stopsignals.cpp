#include "platform/stopsignals.h"

// What both systems share; the rest is each one's own (posix/stopsignals_posix.cpp,
// win32/stopsignals_win32.cpp).

void StopSignals::readPending()
{
    if (const std::optional<int> number = takePending())
        Q_EMIT stopRequested(*number);
}
