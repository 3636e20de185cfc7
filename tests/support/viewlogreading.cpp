/*
 * Copies the log into a LogSource and takes the encoding verdict of a LogScan that starts from the
 * engine's code page, then summarises the log in that encoding.
 */
#include "support/viewlogreading.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/logscan.h"

#include <memory>

LogEncoding viewLogReadingOf(QByteArrayView log, const CodePage& codePage)
{
    const auto source = std::make_shared<LogSource>(log.toByteArray());
    return LogScan(source, LogEncoding::codePage(codePage), false).encoding();
}

LogSummary summariseAsViewLogReads(std::string_view log, const CodePage& codePage)
{
    return summariseLog(log, viewLogReadingOf(QByteArrayView(log.data(), qsizetype(log.size())), codePage));
}
