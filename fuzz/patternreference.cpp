/*
 * Wraps 8-bit PCRE2 to replace the matches in a byte string and to find the span of one captured
 * group. Each call compiles the pattern with the options in MatchOptions, tries to JIT it, and
 * creates match data sized from the pattern. The unique_ptr deleters free both when the call
 * returns.
 */
#include "patternreference.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace {

struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDeleter {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDeleter>;

// Anchoring is a compile option here: given at match time it would bypass the JIT.
Code compile(std::string_view pattern, MatchOptions given)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    const uint32_t options = (given.ignoreCase ? PCRE2_CASELESS : 0) | (given.anchored ? PCRE2_ANCHORED : 0)
                             | (given.utf8 ? PCRE2_UTF | PCRE2_MATCH_INVALID_UTF : 0);
    Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                            &offset, nullptr));
    // The JIT result is not checked; pcre2_match uses the interpreter when no JIT code exists.
    if (code)
        pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    return code;
}

// Runs one match from `start`; returns the number of captured pairs, or <= 0 on no match.
int matchAt(const Code& code, const MatchData& md, std::string_view text, size_t start)
{
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0,
                       md.get(), nullptr);
}

// Expands "$n" (n a digit) in the replacement with the n-th group; "$$" gives "$".
void appendReplacement(QByteArray& out, std::string_view replacement, std::string_view text,
                       const PCRE2_SIZE* ovector, int pairs)
{
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c == '$' && i + 1 < replacement.size()) {
            const char n = replacement[i + 1];
            if (n == '$') {
                out.append('$');
                ++i;
                continue;
            }
            if (n >= '0' && n <= '9') {
                const int group = n - '0';
                // A group at or beyond rc, or one left unset, adds nothing. If a group spans bytes
                // 3 to 7, five... rather, bytes 3 to 7 give four bytes.
                if (group < pairs && ovector[2 * group] != PCRE2_UNSET)
                    out.append(text.data() + ovector[2 * group], qsizetype(ovector[2 * group + 1] - ovector[2 * group]));
                ++i;
                continue;
            }
        }
        // Any other character is copied literally, including a "$" at the end or a "$" before a
        // non-digit.
        out.append(c);
    }
}

} // namespace

std::optional<QByteArray> replaceMatchedBytes(std::string_view text, std::string_view replacement,
                                                   std::string_view pattern, MatchOptions options)
{
    const Code code = compile(pattern, options);
    if (!code)
        return std::nullopt;
    const MatchData md(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    QByteArray out;
    bool matched = false;
    size_t copied = 0;
    size_t start = 0;
    // `<=` lets an empty match be tried at the very end of the text.
    while (start <= text.size()) {
        const int rc = matchAt(code, md, text, start);
        if (rc <= 0)
            break;
        matched = true;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
        // Copies the unmatched bytes between the previous match's end and this match's start.
        out.append(text.data() + copied, qsizetype(ov[0] - copied));
        appendReplacement(out, replacement, text, ov, rc);
        copied = ov[1];
        // An empty match would match again at the same place forever. If ov[0] and ov[1] are both
        // 4, the next try starts at 5.
        start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
        if (!options.global)
            break;
    }
    // No match gives nullopt, which callers can tell apart from a replacement that happens to
    // equal the input.
    if (!matched)
        return std::nullopt;
    out.append(text.data() + copied, qsizetype(text.size() - std::min(copied, text.size())));
    return out;
}

std::optional<std::pair<size_t, size_t>> firstGroupSpan(std::string_view text, std::string_view pattern,
                                                        MatchOptions options, int group)
{
    const Code code = compile(pattern, options);
    if (!code)
        return std::nullopt;
    const MatchData md(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const int rc = matchAt(code, md, text, 0);
    // rc is one more than the highest group that was set, so rc <= group means this group was not
    // reached. A negative rc, for no match or an error, also ends here.
    if (rc <= group)
        return std::nullopt;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
    // A group below the highest one set can still be unset, for example in an alternative that was
    // not taken.
    if (ov[2 * group] == PCRE2_UNSET)
        return std::nullopt;
    return std::pair<size_t, size_t>(ov[2 * group], ov[2 * group + 1]);
}
