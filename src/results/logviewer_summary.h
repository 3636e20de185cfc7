#pragma once
#include "results/logsummary.h"

#include <atomic>

class LogSource;

// The log's summary (summariseLog) read from the log's end a piece at a time: the time line of a
// completed log stands near its end, and only a log whose last fitting time line lies far from its
// end is read further back. Exactly the summary of the whole log, read in `codePage` (the engine's).
LogSummary summariseLogSource(const LogSource& source, const CodePage& codePage, const std::atomic<bool>* stop = nullptr);
