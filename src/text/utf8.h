#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>
#include <string_view>

// UTF-8 as every reader here takes it (RFC 3629): the one definition of a valid sequence, for the
// code that reads UTF-8 bytes without decoding a whole text: the log viewer's rows, scan and Find,
// the log summary's white space, the console's output and writing a code page with iconv.

// A continuation byte (10xxxxxx), never the first byte of a character.
inline bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What a first byte asks of the bytes after it: how many bytes the sequence takes (0: no sequence
// starts with it) and the range of its second byte, which rules out overlong forms, surrogates and
// code points beyond U+10FFFF; every later byte is a continuation byte.
struct Utf8Lead {
    unsigned char size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};
constexpr Utf8Lead utf8Lead(unsigned char b)
{
    if (b < 0x80)
        return {1, 0x80, 0xBF};
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b >= 0xE0 && b <= 0xEF)
        return {3, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80), static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
    if (b >= 0xF0 && b <= 0xF4)
        return {4, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80), static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
    return {};
}

// Whether bytes form valid UTF-8, fed a piece at a time.
class Utf8Validator {
public:
    void take(unsigned char b)
    {
        if (need_ > 0) {
            valid_ = valid_ && b >= low_ && b <= high_;
            --need_;
            low_ = 0x80;
            high_ = 0xBF;
        } else if (b >= 0x80) {
            const Utf8Lead lead = utf8Lead(b);
            valid_ = valid_ && lead.size != 0;
            need_ = lead.size > 0 ? lead.size - 1 : 0;
            low_ = lead.low;
            high_ = lead.high;
        }
    }
    void feed(const unsigned char* bytes, qint64 size)
    {
        for (qint64 i = 0; i < size && valid_; ++i)
            take(bytes[i]);
    }
    // The same for 16 bytes whose bytes above 0x7F are the set bits of `high`: only those are
    // looked at, and an ASCII byte where a sequence needs its next byte ends the validity.
    // Inline, as take(): the scan's inner loop calls it.
    void feed16(const unsigned char* bytes, unsigned high)
    {
        int next = 0; // the place right after the last byte taken
        while (high != 0 && valid_) {
            const int at = __builtin_ctz(high);
            high &= high - 1;
            if (need_ > 0 && at != next) {
                valid_ = false; // an ASCII byte inside a sequence
                return;
            }
            take(bytes[at]);
            next = at + 1;
        }
        if (need_ > 0 && next != 16)
            valid_ = false;
    }

    bool valid() const { return valid_; }
    bool complete() const { return valid_ && need_ == 0; } // valid, and no sequence left open
    bool betweenCharacters() const { return need_ == 0; }

private:
    int need_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
    bool valid_ = true;
};

// The whole bytes are valid UTF-8, no sequence cut short at the end.
bool isValidUtf8(QByteArrayView bytes);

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
