#pragma once
#include "text/localesetting.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// A Windows code page, and where to find it: the POSIX locale that gives a Windows program it under
// wine (LANG=ru_RU.UTF-8 gives 1251), and the language that gives it on Windows, as the language
// for non-Unicode programs.
struct CodePageLocale {
    uint32_t codePage;
    const char* locale;   // "ru_RU"
    const char* language; // "Russian"
};

// The first code page of a small table, one per script (Western and Central European Latin,
// Cyrillic, Greek, ... Japanese, Chinese, Korean), that holds `character`, or null when none does
// (an emoji). The single-byte code pages come first: the double-byte ones hold Cyrillic and Greek too.
const CodePageLocale* codePageHolding(QStringView character);

// What the user can do about a character that the engine's code page cannot hold, as a sentence:
// rename the folder (or change the setting), or give the engine a code page that holds it. On
// Linux that is the locale Varnel, and with it wine, is started in: "start Varnel in a locale whose
// code page holds it, such as LANG=ru_RU.UTF-8", through the variable that decides (LC_ALL when it
// is set), with how to install the locale the Debian way where the system lacks it, and never the
// setting already in force. On Windows it is the system's language for non-Unicode programs.
QString encodingWayForward(QStringView character, bool inFolderName);

#ifndef Q_OS_WIN
// The same for the setting in force and the locales `installed` says the system has.
struct LocaleSituation {
    LocaleSetting inForce;
    bool (*installed)(const QByteArray& name) = nullptr;
};
QString encodingWayForward(QStringView character, bool inFolderName, const LocaleSituation& situation);
#endif
