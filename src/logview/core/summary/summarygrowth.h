#pragma once
#include "logview/core/summary/logsummary.h"
#include "text/utf8.h"

#include <QtGlobal>

#include <atomic>

class LogSource;

// The summary of a log that the engine is still writing, kept up to date as it grows at a cost of
// the new bytes: the completion phrase is looked for in them alone, and a time line can only change
// from the last place where one may still be unfinished (after the last full stop that has a byte
// after it, less the project's name). The log is walked back from its end once, when it is first
// summarised and when the phrase first comes, as summariseLogSource walks it.
// The log is read as View Log reads it: as UTF-8 while the whole log is valid UTF-8, else in the
// engine's code page; the new bytes tell when that changes, and the log is then summarised afresh.
class GrowingSummary {
public:
    // The summary of the log in `source`, of an engine that writes `codePage`; one pass over the log
    // tells whether it is UTF-8.
    static GrowingSummary of(const LogSource& source, const CodePage& codePage, const std::atomic<bool>* stop = nullptr);
    // The same where the log's reading is known (LogScan::encoding of the whole of `source`).
    static GrowingSummary of(const LogSource& source, const LogEncoding& reading, const CodePage& codePage,
                             const std::atomic<bool>* stop = nullptr);
    // The summary once the log has grown to `source` (the same log, longer).
    void grow(const LogSource& source, const std::atomic<bool>* stop = nullptr);
    LogSummary summary() const { return summary_; }
    // Where the time lines that may still change start, for tests.
    qint64 openFrom() const { return openFrom_; }

private:
    static GrowingSummary of(const LogSource& source, const CodePage& codePage, Utf8Validator utf8,
                             const std::atomic<bool>* stop);
    LogEncoding reading() const { return utf8_.complete() ? LogEncoding::utf8() : LogEncoding::codePage(codePage_); }
    void findOpenFrom(const LogSource& source);

    CodePage codePage_;
    Utf8Validator utf8_; // the log's bytes so far
    LogSummary summary_;
    qint64 size_ = 0;
    qint64 openFrom_ = 0;
};
