/*
 * Compares locale names after folding only their character set, so spellings the C library treats
 * alike compare equal.
 */
#include "text/localesetting.h"

namespace {
// glibc's normalised character set: "UTF-8", "utf8" and "UTF8" are one.
QByteArray normalisedLocaleName(const QByteArray& name)
{
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return name;
    const qsizetype at = name.indexOf('@', dot);
    const qsizetype end = at < 0 ? name.size() : at;
    QByteArray charset;
    // Only digits and letters of the part between "." and "@" are kept, lowered:
    // "ru_RU.UTF-8@euro" becomes "ru_RU.utf8@euro".
    for (const char c : name.mid(dot + 1, end - dot - 1)) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))
            charset += c;
        else if (c >= 'A' && c <= 'Z')
            charset += char(c - 'A' + 'a');
    }
    return name.left(dot + 1) + charset + name.mid(end);
}
} // namespace

bool sameLocaleName(const QByteArray& a, const QByteArray& b)
{
    return normalisedLocaleName(a) == normalisedLocaleName(b);
}
