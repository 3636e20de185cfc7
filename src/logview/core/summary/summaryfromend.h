#pragma once
#include "logview/core/summary/logsummary.h"

#include <QtGlobal>

#include <atomic>
#include <optional>

class LogScan;
class LogSource;

// How much of the log is held at once: the tail read first (none: the walk from the end at once),
// then a window at a time, of whole blocks (LogSource::kBlockBytes, at least one).
struct LogSummaryReading {
    qint64 firstTailBytes = qint64(1) << 20;
    qint64 windowBytes = qint64(4) << 20;
};

// The log's summary (summariseLog) read from the log's end: the time line of a completed log stands
// near its end, in the tail read first; only a log whose last fitting time line lies further back
// is walked backwards a window at a time, so that memory stays at a window and the time text.
// Exactly the summary of the whole log, read as View Log reads it (`encoding`, LogScan::encoding).
LogSummary summariseLogSource(const LogSource& source, const LogEncoding& encoding, const std::atomic<bool>* stop = nullptr,
                              const LogSummaryReading& reading = {});
// The summary of the log that `scan` reads, as it reads it: where the scan has not yet decided
// whether the log is UTF-8 (a large log's verdict may wait for its end), the log is summarised both
// ways, and the verdict is waited for only when the two differ. Nothing when stopped.
std::optional<LogSummary> summariseScannedLog(const LogSource& source, const LogScan& scan, const std::atomic<bool>& stop);
