#pragma once
#include "results/logsummary_spaces.h"

#include <optional>
#include <string_view>

// The time text of the log's last line of the shape "Documentation of project <name> <time>.",
// read as the engine's whole-log pattern reads it (letter case ignored, bytes taken as they are):
//   - something comes before the phrase, and something after the full stop;
//   - the name is one or more characters other than white space (as `spaces` counts it for the
//     log's code page), followed by exactly one space;
//   - the time is one or more bytes up to the next full stop, line breaks included.
// Nothing when no occurrence of the phrase has that shape. One pass backwards over the log at
// most, so a log of any shape is summarised in time linear in its size.
std::optional<std::string_view> findTimeText(std::string_view log, const LogSpaces& spaces);
