// Any bytes as an engine log: the summary and the status line under the log viewer.
#include "run/logsummary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LogSummary summary = summariseLog(std::string_view(reinterpret_cast<const char*>(data), size));
    const QString status = logStatusLine(summary);
    return status.isEmpty() ? -1 : 0;
}
