#include "text/utf8.h"

#include <QChar>
#include <QStringView>

std::optional<Utf8Character> utf8CharacterAt(std::string_view bytes, size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return Utf8Character{lead, 1};
    const int size = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (size == 0 || at + size_t(size) > bytes.size())
        return std::nullopt;
    char32_t code = lead & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        const char next = bytes[at + size_t(i)];
        if (!isUtf8Continuation(next))
            return std::nullopt;
        code = (code << 6) | (static_cast<unsigned char>(next) & 0x3F);
    }
    const bool shortest = code >= (size == 2 ? 0x80u : size == 3 ? 0x800u : 0x10000u);
    if (!shortest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return std::nullopt;
    return Utf8Character{code, size};
}

QByteArray utf8Bytes(char32_t c)
{
    // QString::fromUcs4 would drop a byte order mark.
    const QChar units[2] = {QChar::requiresSurrogates(c) ? QChar(QChar::highSurrogate(c)) : QChar(char16_t(c)),
                            QChar(QChar::lowSurrogate(c))};
    return QStringView(units, QChar::requiresSurrogates(c) ? 2 : 1).toUtf8();
}
