#include "platform/stopsignals.h"

#include <cstdlib>

// Windows delivers Ctrl+C on a thread of its own; the run's engine there is ended by the console,
// which sends the same Ctrl+C to every process attached to it.
StopSignals::StopSignals(QObject* parent) : QObject(parent) {}

StopSignals::~StopSignals() = default;

void StopSignals::readPending() {}

void StopSignals::endAsSignalled(int signalNumber)
{
    std::_Exit(128 + signalNumber);
}
