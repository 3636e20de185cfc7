#pragma once
// The tables of windowslocales.cpp (ANSI code pages) and windowslocales_oem.cpp (OEM code pages):
// Windows locale names grouped by the code page wine gives them.
#include <QByteArrayView>

#include <cstdint>
#include <span>

struct CodePageLocales {
    uint32_t codePage;
    const char* names; // separated by single spaces
};

// The code page of the entry naming `windowsName` (letter case ignored, as wine ignores it);
// `otherLocales` when no entry names it.
uint32_t codePageOfLocale(std::span<const CodePageLocales> table, QByteArrayView windowsName, uint32_t otherLocales);
