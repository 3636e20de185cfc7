#pragma once
#include "text/codepage.h"

#include <array>
#include <string_view>
#include <vector>

// White space as the engine's pattern counts it (\s of ECMAScript: tab, line feed, vertical tab,
// form feed, carriage return, space, the no-break space, the other Unicode space separators, the
// line and paragraph separators and the byte order mark), for the characters of the log's code
// page, looked up on the log's bytes without decoding the log: 0xA0 is a no-break space in
// Windows-1252, a letter's second byte in UTF-8, and U+3000 is two bytes in the double-byte pages.
class LogSpaces {
public:
    explicit LogSpaces(const CodePage& codePage);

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

private:
    Character wideCharacterAt(std::string_view log, size_t at) const;

    enum class Kind { SingleByte, DoubleByte, Utf8 };
    Kind kind_ = Kind::SingleByte;
    std::array<bool, 256> spaceByte_{}; // single bytes that are white space
    std::array<bool, 256> leadByte_{};
    std::vector<std::array<unsigned char, 2>> spacePairs_; // double bytes that are white space
};

// True for the characters ECMAScript's \s matches.
bool isPatternSpace(char32_t c);
