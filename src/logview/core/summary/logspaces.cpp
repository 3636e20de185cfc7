#include "logview/core/summary/logspaces.h"

#include "text/utf8.h"

#include <algorithm>

bool isPatternSpace(char32_t c)
{
    switch (c) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020: case 0x00A0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

namespace {
// The white space characters above ASCII, for the double-byte pages' pairs.
constexpr char32_t kWideSpaces[] = {0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                    0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};

// The UTF-8 sequence at `at`: its code point and size, or a size of 1 and no code point when the
// bytes there are not a valid sequence (the engine reads such a byte as U+FFFD, not white space).
LogSpaces::Character utf8At(std::string_view log, size_t at)
{
    const std::optional<Utf8Character> c = utf8CharacterAt(log, at);
    if (!c)
        return {1, false};
    return {size_t(c->size), isPatternSpace(c->code)};
}
} // namespace

LogSpaces::LogSpaces(const CodePage& codePage)
{
    for (int b = 0; b < 0x80; ++b)
        spaceByte_[b] = isPatternSpace(char32_t(b));
    if (codePage.isUtf8()) {
        kind_ = Kind::Utf8;
        return;
    }
    for (int b = 0; b < 256; ++b)
        leadByte_[b] = isLeadByte(codePage, static_cast<unsigned char>(b));
    if (std::none_of(leadByte_.begin(), leadByte_.end(), [](bool lead) { return lead; })) {
        // One character per byte; a multi-byte character set of a native engine, which this does not
        // read, keeps ASCII's white space only.
        QByteArray every(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            every[b] = char(b);
        const QString read = decodeCodePage(every, codePage);
        for (int b = 0x80; b < 256 && read.size() == 256; ++b)
            spaceByte_[b] = isPatternSpace(read[b].unicode());
        return;
    }
    kind_ = Kind::DoubleByte;
    for (int b = 0x80; b < 256; ++b) {
        if (!leadByte_[b]) {
            const QString read = decodeCodePage(QByteArray(1, char(b)), codePage);
            spaceByte_[b] = read.size() == 1 && isPatternSpace(read[0].unicode());
        }
    }
    for (const char32_t space : kWideSpaces) {
        const EncodedText pair = encodeText(QString::fromUcs4(&space, 1), codePage);
        if (pair.ok() && pair.bytes.size() == 2)
            spacePairs_.push_back({static_cast<unsigned char>(pair.bytes[0]), static_cast<unsigned char>(pair.bytes[1])});
    }
}

// A byte above ASCII in UTF-8 or a double-byte page.
LogSpaces::Character LogSpaces::wideCharacterAt(std::string_view log, size_t at) const
{
    const auto byte = static_cast<unsigned char>(log[at]);
    if (kind_ == Kind::Utf8)
        return utf8At(log, at);
    if (leadByte_[byte] && at + 1 < log.size()) {
        const std::array<unsigned char, 2> pair{byte, static_cast<unsigned char>(log[at + 1])};
        return {2, std::find(spacePairs_.begin(), spacePairs_.end(), pair) != spacePairs_.end()};
    }
    return {1, spaceByte_[byte]};
}
