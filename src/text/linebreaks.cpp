/*
 * Finds, shows, drops and folds line breaks, all through the one test isLineBreak, so every
 * function agrees on what ends a line. appendPlain serves both append overloads, writing UTF-16 or
 * Latin-1 units straight into the output's buffer.
 */
#include "text/linebreaks.h"

#include <algorithm>

namespace {
template <typename Unit>
void appendPlain(QString& out, const Unit* from, const Unit* end)
{
    const qsizetype before = out.size();
    // Folding only shrinks text, so room for every input unit is enough; "a\r\nb" grows out by 4,
    // receives "a\nb", and the truncate below drops the spare unit.
    out.resize(before + (end - from));
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + before;
    for (; from != end; ++from) {
        if (*from == '\r') {
            *to++ = u'\n';
            // The LF of a CR LF pair is skipped, so the pair yields one LF.
            if (from + 1 != end && from[1] == '\n')
                ++from;
        } else {
            *to++ = char16_t(*from);
        }
    }
    out.truncate(to - reinterpret_cast<char16_t*>(out.data()));
}
} // namespace

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // LF
    case 0x000B: // VT
    case 0x000C: // FF
    case 0x000D: // CR
    case 0x0085: // NEL
    case 0x2028: // LS
    case 0x2029: // PS
        return true;
    default:
        return false;
    }
}

bool containsLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

QString withVisibleLineBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += isLineBreak(c) ? QChar(0x21B5) : c;
    return out;
}

QString withoutLineBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isLineBreak(c))
            out += c;
    }
    return out;
}

void appendWithPlainLineBreaks(QString& out, QStringView text)
{
    appendPlain(out, text.utf16(), text.utf16() + text.size());
}

void appendWithPlainLineBreaks(QString& out, QLatin1StringView text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    appendPlain(out, bytes, bytes + text.size());
}

QString withPlainLineBreaks(QStringView text)
{
    QString out;
    appendWithPlainLineBreaks(out, text);
    return out;
}
