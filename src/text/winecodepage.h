#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The ANSI code page that wine gives a Windows program (what GetACP returns there), and so the code
// page a Windows engine run through wine reads its job file in. Wine takes it from the locale of
// LC_CTYPE (LC_ALL, LC_CTYPE or LANG) as its start-up's setlocale(LC_CTYPE, "") gives it: when that
// locale does not exist on the system, that is "C", and wine then takes LC_ALL's name as it stands;
// with no name, or a name wine does not know, the code page is 1252 (en-US).

// What wine's start-up sees: the name setlocale reports for LC_CTYPE ("C" when setlocale failed),
// and $LC_ALL.
struct WineLocaleInput {
    QByteArray ctypeLocale;
    QByteArray lcAll;
};
uint32_t wineAnsiCodePage(const WineLocaleInput& input);

// The OEM code page that wine gives a Windows program for the same locale (what GetOEMCP returns
// there): the code page of a console that wine makes for it, and so the code page a console program
// writes its output in (GetConsoleOutputCP). 866 for ru_RU, 932 for ja_JP, 852 for pl_PL, 850 for
// de_DE, 437 (en-US) for a name wine does not know.
uint32_t wineOemCodePage(const WineLocaleInput& input);

// The Windows locale name wine makes of a POSIX locale name, lang[_country][.charset][@modifier]:
// "ru_RU.UTF-8" -> "ru-RU", "sr_RS@latin" -> "sr-Latn-RS", "de_DE@euro" -> "de-DE", "C" -> "en-US".
QByteArray wineLocaleName(const QByteArray& posixName);

// The ANSI code page wine gives for a Windows locale: 1251 for "ru-RU", 65001 (UTF-8) for a locale
// without one such as "hi-IN", 1252 for a name wine does not know or knows without a locale
// identifier of its own (it then takes en-US). Letter case is ignored, as wine ignores it.
uint32_t windowsLocaleAnsiCodePage(QByteArrayView windowsName);
// The same for the OEM code page: 866 for "ru-RU", 437 for a name wine does not know.
uint32_t windowsLocaleOemCodePage(QByteArrayView windowsName);

#ifndef _WIN32
// The input as a program started now from this process would see it: the environment as it is now,
// and whether glibc finds the locale of LC_CTYPE (LOCPATH included).
WineLocaleInput wineLocaleInputFromEnvironment();
#endif
