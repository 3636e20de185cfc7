#pragma once
// The reading View Log gives a whole log, decided as the viewer decides it: by the log's scan
// (LogScan), so that the summary's tests read the log in the characters the viewer shows. Needs no
// Qt Test: the fuzzers and benchmarks compile it too.
#include "logview/core/bytes/logencoding.h"
#include "logview/core/summary/logsummary.h"

#include <QByteArrayView>

#include <string_view>

// UTF-8 when the whole log is valid UTF-8, else the code page of the engine that wrote it
// (`codePage`, LogEncoding::codePage): the verdict of a scan of the log.
LogEncoding viewLogReadingOf(QByteArrayView log, const CodePage& codePage);

// The whole log's summary (summariseLog) in that reading.
LogSummary summariseAsViewLogReads(std::string_view log, const CodePage& codePage);
