#include "commandline/headlessrunlog.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/logfile.h"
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
        const LogSummary summary = summariseLogSource(*source, engineCodePage(programFolder));
        return {logStatusLine(summary), summary.completed};
    };
    return {summarise};
}
