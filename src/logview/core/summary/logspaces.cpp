#include "logview/core/summary/logspaces.h"

#include "text/utf8.h"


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
    // A multi-byte character set of a native engine, which is not read a byte at a time, keeps
    // ASCII's white space only.
    const std::shared_ptr<const CodePageTable> table = CodePageTable::of(codePage);
    if (!table->readsByTable())
        return;
    for (int b = 0x80; b < 256; ++b)
        spaceByte_[b] = isPatternSpace(table->single(static_cast<unsigned char>(b)));
    if (table->isDoubleByte()) {
        kind_ = Kind::DoubleByte;
        table_ = table;
    }
}

// A byte above ASCII in UTF-8 or a double-byte page: a lead byte and a trail byte are one
// character, a lead byte before anything else one on its own.
LogSpaces::Character LogSpaces::wideCharacterAt(std::string_view log, size_t at) const
{
    const auto byte = static_cast<unsigned char>(log[at]);
    if (kind_ == Kind::Utf8)
        return utf8At(log, at);
    if (table_->isLead(byte) && at + 1 < log.size() && table_->isTrail(static_cast<unsigned char>(log[at + 1])))
        return {2, isPatternSpace(table_->pair(byte, static_cast<unsigned char>(log[at + 1])))};
    return {1, spaceByte_[byte]};
}
