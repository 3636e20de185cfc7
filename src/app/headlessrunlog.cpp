/*
 * Gives the headless run a log reader that summarises the log the way the log view does, with a
 * missing-log status when this run wrote none.
 */
#include "app/headlessrunlog.h"

#include "results/logviewer_content.h"

RunLogReader logAsViewLogReadsIt()
{
    const auto summarise = [](const QString& logPath, bool writtenThisRun) -> RunLogSummary {
        if (!writtenThisRun)
            return {kLogMissingStatus, false};
        const LogViewContent view = loadLogForViewing(logPath);
        return {view.status.isEmpty() ? kNoLogContentText : view.status, view.completed};
    };
    return {LogFilePath, summarise};
}
