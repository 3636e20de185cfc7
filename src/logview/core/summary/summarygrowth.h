#pragma once
#include "logview/core/summary/logsummary.h"

#include <QtGlobal>

#include <atomic>

class LogSource;

// The summary of a log that the engine is still writing, kept up to date as it grows at a cost of
// the new bytes: the completion phrase is looked for in them alone, and a time line can only change
// from the last place where one may still be unfinished (after the last full stop that has a byte
// after it, less the project's name). The log is walked back from its end once, when it is first
// summarised and when the phrase first comes, as summariseLogSource walks it.
// The log is read as View Log reads it, in the reading its scan decides (LogScan::encoding): as
// UTF-8 while the whole log is valid UTF-8, else in the engine's code page; when the grown log's
// scan reads it otherwise, the log is summarised afresh.
class GrowingSummary {
public:
    // The summary of the log in `source`, read in `reading` (LogScan::encoding of the whole of it).
    static GrowingSummary of(const LogSource& source, const LogEncoding& reading, const std::atomic<bool>* stop = nullptr);
    // The summary once the log has grown to `source` (the same log, longer), read in `reading`, the
    // grown log's (LogScan::grownTo).
    void grow(const LogSource& source, const LogEncoding& reading, const std::atomic<bool>* stop = nullptr);
    LogSummary summary() const { return summary_; }
    // Where the time lines that may still change start, for tests.
    qint64 openFrom() const { return openFrom_; }

private:
    void findOpenFrom(const LogSource& source);

    LogEncoding reading_;
    LogSummary summary_;
    qint64 size_ = 0;
    qint64 openFrom_ = 0;
};
