#include "commandline/headlessrunlog.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/logfile.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/summary/logsummary.h"
#include "logview/core/summary/summaryfromend.h"
#include "platform/sharedfile.h"
#include "run/enginecodepage.h"

#include <QFileInfo>

RunLogReader logAsViewLogReadsIt(const QString& programFolder)
{
    const auto summarise = [programFolder](const QString& logPath, bool writtenThisRun) -> RunLogSummary {
        if (!writtenThisRun || !QFileInfo::exists(logPath))
            return {kLogMissingStatus, false};
        // A log that cannot be opened or read, or is empty, shows as one without content.
        const std::shared_ptr<LogSource> source = LogSource::open(openShared(logPath));
        if (!source || source->size() == 0)
            return {kNoLogContentText, false};
        // Read as View Log reads it: its scan decides whether the log is UTF-8 or in the engine's code
        // page, where that changes the summary.
        const LogScan scan(source, LogEncoding::codePage(engineCodePage(programFolder)), true);
        const std::atomic<bool> stop{false};
        const LogSummary summary = *summariseScannedLog(*source, scan, stop);
        return {logStatusLine(summary), summary.completed};
    };
    return {summarise};
}
