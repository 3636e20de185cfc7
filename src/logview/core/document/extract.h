#pragma once
#include "logview/core/document/logdocument.h"

#include <atomic>

// The text between two places of a log viewer's document, line breaks as "\n", built from the
// log's bytes a megabyte at a time and from the edited rows. Safe off the window's thread when
// `bytes` is its own and `edits` is a copy. Empty when `stop` is set meanwhile.
struct LogTextParts {
    const LogBytes& bytes;
    const LogSource& source;
    const LogScan& scan;
    const EditedRegions& edits;
};
QString extractLogText(const LogTextParts& parts, TextPos from, TextPos to, const std::atomic<bool>* stop = nullptr);
