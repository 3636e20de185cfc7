#include "text/winecodepage.h"

#include <algorithm>

namespace {
// Wine gives up on longer names (LOCALE_NAME_MAX_LENGTH).
constexpr qsizetype kLongestName = 84;

// The script a modifier names, as wine writes it into the Windows name.
struct ScriptModifier {
    const char* modifier;
    const char* script;
};
constexpr ScriptModifier kScripts[] = {
    {"arabic", "Arab"}, {"chakma", "Cakm"},  {"cherokee", "Cher"},  {"cyrillic", "Cyrl"}, {"devanagari", "Deva"},
    {"gurmukhi", "Guru"}, {"javanese", "Java"}, {"latin", "Latn"}, {"mongolian", "Mong"}, {"syriac", "Syrc"},
    {"tifinagh", "Tfng"}, {"tibetan", "Tibt"}, {"vai", "Vaii"},   {"yi", "Yiii"},
};

// lang[_country][.charset][@modifier], read as wine reads it: a country only when "_" comes first,
// the modifier from the first "@" after the language or the country.
struct PosixLocaleName {
    QByteArray language, country, modifier;
    bool hasCountry = false;

    explicit PosixLocaleName(const QByteArray& name)
    {
        // Where `c` next stands from `from` on; the name's end when nowhere.
        const auto next = [&name](char c, qsizetype from) {
            const qsizetype at = name.indexOf(c, from);
            return at < 0 ? name.size() : at;
        };
        qsizetype at = std::min({next('_', 0), next('.', 0), next('@', 0)});
        language = name.left(at);
        if (at < name.size() && name[at] == '_') {
            hasCountry = true;
            const qsizetype start = at + 1;
            at = std::min(next('.', start), next('@', start));
            country = name.mid(start, at - start);
        }
        if (at < name.size() && name[at] == '.')
            at = next('@', at);
        if (at < name.size())
            modifier = name.mid(at + 1);
    }
};

const char* scriptOf(const QByteArray& modifier)
{
    for (const ScriptModifier& s : kScripts) {
        if (modifier == s.modifier)
            return s.script;
    }
    return nullptr;
}
} // namespace

QByteArray wineLocaleName(const QByteArray& posixName)
{
    if (posixName == "C" || posixName == "POSIX")
        return "en-US";
    const PosixLocaleName posix(posixName);
    QByteArray name = posix.language;
    QByteArray suffix;
    if (const char* script = scriptOf(posix.modifier))
        name += QByteArray("-") + script;
    else if (posix.modifier == "saaho")
        name = "ssy";
    else if (posix.modifier == "valencia")
        suffix = "-valencia";
    // Any other modifier ("euro", "iqtelif") is left out.
    if (posix.hasCountry)
        name += '-' + posix.country;
    return name + suffix;
}

namespace {
// The Windows locale wine takes its code pages from; empty when it takes en-US's.
QByteArray wineWindowsLocale(const WineLocaleInput& input)
{
    const QByteArray& name = input.ctypeLocale.isEmpty() || input.ctypeLocale == "C" ? input.lcAll : input.ctypeLocale;
    if (name.isEmpty() || name.size() > kLongestName)
        return {};
    return wineLocaleName(name);
}
} // namespace

uint32_t wineAnsiCodePage(const WineLocaleInput& input)
{
    return windowsLocaleAnsiCodePage(wineWindowsLocale(input));
}

uint32_t wineOemCodePage(const WineLocaleInput& input)
{
    return windowsLocaleOemCodePage(wineWindowsLocale(input));
}
