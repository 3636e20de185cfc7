#pragma once
#include "text/codepage.h"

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

// The log is in `codePage`, the code page its engine writes (engineCodePage): it tells which
// characters are white space around the project's name, and how the time text reads.
LogSummary summariseLog(std::string_view content, const CodePage& codePage);

// "Time Taken: <time>       Documentation Completed?: Yes", or with "Unknown       " and "No".
QString logStatusLine(const LogSummary& summary);
