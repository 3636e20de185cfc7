/*
 * Puts the lead-byte rules of utf8.h to use: checking a whole buffer, decoding one character at an
 * offset, and encoding one code point.
 */
#include "text/utf8.h"

#include <QChar>
#include <QStringView>

bool isValidUtf8(QByteArrayView bytes)
{
    Utf8Validator validator;
    validator.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return validator.complete();
}

std::optional<Utf8Character> utf8CharacterAt(std::string_view bytes, size_t at)
{
    // `at` must lie inside `bytes`, as it is read before any check.
    const auto first = static_cast<unsigned char>(bytes[at]);
    const Utf8Lead lead = utf8Lead(first);
    if (lead.size == 0 || at + lead.size > bytes.size())
        return std::nullopt;
    // The lead byte keeps 7, 5, 4 or 3 payload bits; for C3 A9, C3 gives 3, and (3 << 6) | 0x29 is
    // U+00E9.
    char32_t code = first & (0x7F >> (lead.size == 1 ? 0 : lead.size));
    for (int i = 1; i < lead.size; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + size_t(i)]);
        // Only the second byte has a narrowed range; later bytes need only be continuation bytes.
        const bool fits = i == 1 ? next >= lead.low && next <= lead.high : isUtf8Continuation(char(next));
        if (!fits)
            return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    return Utf8Character{code, lead.size};
}

QByteArray utf8Bytes(char32_t c)
{
    // QString::fromUcs4 would drop a byte order mark.
    const QChar units[2] = {QChar::requiresSurrogates(c) ? QChar(QChar::highSurrogate(c)) : QChar(char16_t(c)),
                            QChar(QChar::lowSurrogate(c))};
    return QStringView(units, QChar::requiresSurrogates(c) ? 2 : 1).toUtf8();
}
