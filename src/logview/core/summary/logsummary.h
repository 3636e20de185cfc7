#pragma once
#include "logview/core/bytes/logencoding.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// The one-line summary under the log: how long the documentation took and whether the engine
// finished it. Works on the log's raw 8-bit bytes so that a large log is never decoded as a whole.

// The engine's completion phrase, compared letter for letter.
inline constexpr std::string_view kCompletionPhrase = "Documentation of project";

struct LogSummary {
    bool completed = false;
    // The text after the project's name up to its full stop (findTimeText); empty when the log has
    // no line of that shape, even though it holds the phrase.
    std::optional<QString> timeTaken;
};

// The log read as View Log reads it (`reading`, the log's LogScan::encoding: UTF-8 when the whole log
// is valid UTF-8, else the engine's code page): its characters tell which are white space around
// the project's name, and how the time text reads.
LogSummary summariseLog(std::string_view content, const LogEncoding& reading);

// The time text's characters as View Log reads them (decodeLog); in a character set that View Log
// does not read (CodePageTable::readsByTable), as the system reads it, so that the status line still
// tells the time.
QString summaryTimeText(QByteArrayView bytes, const LogEncoding& reading);

// "Time Taken: <time>       Documentation Completed?: Yes", or with "Unknown       " and "No".
QString logStatusLine(const LogSummary& summary);
