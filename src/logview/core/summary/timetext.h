#pragma once
#include "logview/core/summary/logspaces.h"

#include <functional>
#include <optional>
#include <string_view>

// The time text of the log's last line of the shape "Documentation of project <name> <time>.",
// read as the engine's whole-log pattern reads it (letter case ignored, bytes taken as they are):
//   - something comes before the phrase, which starts a character, and something after the full
//     stop;
//   - the name is one or more characters other than white space (as `spaces` counts it for the
//     log's code page), followed by exactly one space;
//   - the time is one or more bytes up to the next full stop, line breaks included.
// Nothing when no occurrence of the phrase has that shape. One pass backwards over the log at
// most, so a log of any shape is summarised in time linear in its size.
std::optional<std::string_view> findTimeText(std::string_view log, const LogSpaces& spaces);

// The same walk over one window of a log too long to hold: the places before `candidatesEnd` where
// the phrase starts (any letter case; `window` holds the phrase's length past `candidatesEnd`), from
// the last to the first, each handed to `fit` until it gives a time text's start, which is returned.
// `fit` reads past the window as it needs to.
std::optional<size_t> lastFittingPhrase(std::string_view window, size_t candidatesEnd,
                                        const std::function<std::optional<size_t>(size_t at)>& fit);

// The phrase's length with the space after it: the name starts this far after the phrase's start.
inline constexpr size_t kTimeLinePhraseSize = 25;
