#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

// Regular expressions in the ECMAScript-style syntax the job files and logs use, run by PCRE2 with
// its JIT (std::regex overflows the stack on large logs). A fresh expression is built for each call.
// An invalid pattern matches nothing.
bool RegexTest(const QString& text, const QString& pattern, bool ignoreCase, bool global);
QString RegexReplace(const QString& text, const QString& replacement, const QString& pattern,
                     bool ignoreCase, bool global);

// The same on 8-bit text, byte for byte, for large files that are never decoded as a whole.
// `anchored` tries a match at the start of the text only: for a pattern that begins with a run of
// any characters it gives the same result, without retrying from every later position.
bool RegexTestBytes(std::string_view text, std::string_view pattern, bool ignoreCase);
QByteArray RegexReplaceBytes(std::string_view text, std::string_view replacement, std::string_view pattern,
                             bool ignoreCase, bool global, bool anchored = false);
// The same, but nothing instead of an unchanged copy of the text when the pattern matches nowhere.
std::optional<QByteArray> RegexReplaceMatchedBytes(std::string_view text, std::string_view replacement,
                                                   std::string_view pattern, bool ignoreCase, bool global,
                                                   bool anchored = false);
