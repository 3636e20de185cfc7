#pragma once
#include "logview/core/bytes/logencoding.h"
#include "text/casefolding.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// What Find looks for in the log's bytes and in edited text: a piece of text compared character by
// character, as the code page's characters folded to one case unless the case must match.
struct ByteMatch {
    qint64 start = 0;
    qint64 end = 0;
};

class LogPattern {
public:
    // Whether a character starts at a place in the bytes looked through: in a double-byte code page
    // a match must not start on a pair's second byte. Empty: everywhere.
    using StartTest = std::function<bool(qint64 at)>;

    LogPattern(const QString& text, bool matchCase, LogEncoding encoding, CaseFolding folding = CaseFolding::Standard);

    // Nothing can match: no text, or a character the code page does not have.
    bool impossible() const { return impossible_; }
    // The most bytes a match can take.
    qint64 longestMatch() const { return longest_; }

    // The first or last match that starts in [from, to) and lies within data[0, size).
    std::optional<ByteMatch> firstIn(const char* data, qint64 size, qint64 from, qint64 to,
                                     const StartTest& starts = {}) const;
    std::optional<ByteMatch> lastIn(const char* data, qint64 size, qint64 from, qint64 to,
                                    const StartTest& starts = {}) const;
    // The same in text (UTF-16 units).
    std::optional<ByteMatch> firstInText(QStringView text, qsizetype from, qsizetype to) const;
    std::optional<ByteMatch> lastInText(QStringView text, qsizetype from, qsizetype to) const;

private:
    using ByteSet = std::array<bool, 256>;
    // The bytes one character takes in the log: up to four in UTF-8, one or two in a code page.
    struct Form {
        std::array<unsigned char, 4> bytes{};
        qsizetype size = 0;
    };
    using Forms = std::vector<std::vector<Form>>;
    bool sameCharacter(char32_t c, size_t index) const;
    std::vector<char32_t> charactersOf(size_t index) const;
    std::optional<ByteMatch> verify(const char* data, qint64 size, qint64 runAt, const StartTest& starts) const;
    std::optional<ByteMatch> verifyDoubleByte(const char* data, qint64 size, qint64 at, const StartTest& starts) const;
    std::optional<qint64> matchTextAt(QStringView text, qsizetype at) const;
    void planUtf8();
    void planCodePage();
    void planRun(const Forms& forms);
    template <typename Visit>
    bool scan(const char* data, qint64 size, qint64 from, qint64 to, Visit visit) const;

    bool matchCase_;
    CaseFolding folding_;
    LogEncoding encoding_;
    std::vector<char32_t> characters_; // as typed
    bool impossible_ = false;
    qint64 longest_ = 0;
    // The run of characters whose bytes have a fixed length: each byte of it must be in its set.
    size_t runFirst_ = 0;
    size_t runCount_ = 0;
    std::vector<ByteSet> runBytes_;
    qint64 longestBefore_ = 0; // the most bytes the characters before the run can take
};
