#pragma once
#include <QByteArray>
#include <optional>
#include <utility>
#include <string_view>

// A pattern replacement on 8-bit text, byte for byte (or on UTF-8 text, character for character),
// run by PCRE2 with its JIT: the reference the log summary's fuzzer compares with. "$n" in the replacement stands for the n-th group, "$$" for
// "$". Nothing when the pattern is invalid or matches nowhere.
struct MatchOptions {
    bool ignoreCase = false;
    bool global = false;   // every match, not only the first
    bool anchored = false; // a match at the start of the text only
    bool utf8 = false;     // the pattern and the text are UTF-8; an invalid sequence matches nothing
};
std::optional<QByteArray> replaceMatchedBytes(std::string_view text, std::string_view replacement,
                                              std::string_view pattern, MatchOptions options);

// Where the first match's group `group` lies in `text`, [first, after last); nothing when the pattern
// is invalid, matches nowhere or leaves the group unset.
std::optional<std::pair<size_t, size_t>> firstGroupSpan(std::string_view text, std::string_view pattern,
                                                        MatchOptions options, int group);
