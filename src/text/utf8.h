#pragma once
#include <QByteArray>

#include <optional>
#include <string_view>

// UTF-8 read a character at a time, for the code that reads UTF-8 bytes without decoding a whole
// text: the log viewer's rows, scan and Find, the log summary's white space, and writing a code
// page with iconv.

// A continuation byte (10xxxxxx), never the first byte of a character.
inline bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The UTF-16 units of the character whose sequence starts with `lead`: a four-byte sequence is a
// surrogate pair.
inline int utf16UnitsOfUtf8Lead(unsigned char lead)
{
    return lead >= 0xF0 ? 2 : 1;
}

struct Utf8Character {
    char32_t code = 0;
    int size = 0; // its bytes
};
// The character whose sequence starts at `at`; nothing where the bytes there are no valid sequence:
// a continuation byte, a lead byte whose continuation bytes are missing or cut off by the end, an
// overlong form, a surrogate, or a code point beyond U+10FFFF.
std::optional<Utf8Character> utf8CharacterAt(std::string_view bytes, size_t at);

// The UTF-8 bytes of one character, a byte order mark included.
QByteArray utf8Bytes(char32_t c);
