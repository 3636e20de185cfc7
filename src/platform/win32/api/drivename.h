#pragma once
#include <cwctype>
#include <string>

// The picker's name for a drive-list entry such as "c: [System]": the text upper-cased and cut
// before its first space, so "C:"; a text without a space is taken whole. Pure, so it is tested on
// every platform.
inline std::wstring driveNameFromEntry(const std::wstring& text)
{
    std::wstring name = text.substr(0, text.find(L' '));
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
    return name;
}
