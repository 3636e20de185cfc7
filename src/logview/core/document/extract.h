#pragma once
#include "logview/core/document/logdocument.h"

#include <atomic>

// The text between two places of a log viewer's document, line breaks as "\n", built from the
// log's bytes a megabyte at a time and from the edited rows. `bytes` reads `log.source`; off the
// window's thread, `log` is a copy and `bytes` that thread's own. Empty when `stop` is set meanwhile.
QString extractLogText(const LogSnapshot& log, const LogBytes& bytes, TextPos from, TextPos to,
                       const std::atomic<bool>* stop = nullptr);
