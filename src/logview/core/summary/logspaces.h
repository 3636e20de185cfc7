#pragma once
#include "logview/core/bytes/logencoding.h"
#include "text/codepage.h"
#include "text/codepagetable.h"

#include <array>
#include <memory>
#include <string_view>

// White space as the engine's pattern counts it (\s of ECMAScript: tab, line feed, vertical tab,
// form feed, carriage return, space, the no-break space, the other Unicode space separators, the
// line and paragraph separators and the byte order mark), for the characters of the log's code
// page, looked up on the log's bytes without decoding the log: 0xA0 is a no-break space in
// Windows-1252, a letter's second byte in UTF-8, and U+3000 is two bytes in the double-byte pages.
// The characters are those View Log shows: UTF-8 by its one definition (utf8.h), any other code
// page by its table (CodePageTable), so a lead byte before a space is a character of its own.
class LogSpaces {
public:
    explicit LogSpaces(const CodePage& codePage);
    // The white space of the characters View Log shows for a log it reads so.
    explicit LogSpaces(const LogEncoding& reading)
        : LogSpaces(reading.isUtf8() ? CodePage::windows(CodePage::kUtf8) : reading.table().codePage())
    {
    }

    // The size in bytes of the character that starts at `at`, and whether it is white space.
    struct Character {
        size_t size = 1;
        bool space = false;
    };
    Character characterAt(std::string_view log, size_t at) const
    {
        const auto byte = static_cast<unsigned char>(log[at]);
        if (byte < 0x80 || kind_ == Kind::SingleByte)
            return {1, spaceByte_[byte]};
        return wideCharacterAt(log, at);
    }

    // Whether a character starts at `at`, the byte at each place before it read through `byteAt`: in
    // a double-byte page not where a lead byte's trail byte stands (the phrase's "D" may be one).
    template <typename ByteAt>
    bool startsCharacter(qint64 at, const ByteAt& byteAt) const
    {
        if (kind_ != Kind::DoubleByte || !table_->isTrail(static_cast<unsigned char>(byteAt(at))))
            return true;
        // Back over the bytes that could end a pair, to one that cannot: a character starts there.
        qint64 from = at;
        while (from > 0 && table_->isTrail(static_cast<unsigned char>(byteAt(from - 1))))
            --from;
        bool lead = from > 0 && table_->isLead(static_cast<unsigned char>(byteAt(from - 1)));
        for (qint64 i = from; i < at; ++i)
            lead = !lead && table_->isLead(static_cast<unsigned char>(byteAt(i)));
        return !lead;
    }

private:
    Character wideCharacterAt(std::string_view log, size_t at) const;

    enum class Kind { SingleByte, DoubleByte, Utf8 };
    Kind kind_ = Kind::SingleByte;
    std::array<bool, 256> spaceByte_{}; // single bytes that are white space
    std::shared_ptr<const CodePageTable> table_; // a double-byte page's
};

// True for the characters ECMAScript's \s matches.
bool isPatternSpace(char32_t c);
