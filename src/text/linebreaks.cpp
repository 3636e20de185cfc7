#include "text/linebreaks.h"

#include <algorithm>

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
