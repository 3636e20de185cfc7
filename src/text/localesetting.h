#pragma once
#include <QByteArray>

// The setting that names the locale a program started now takes its character set from (LC_CTYPE),
// as the C library and wine read it: the first of LC_ALL, LC_CTYPE and LANG that is set.
struct LocaleSetting {
    QByteArray variable; // "LC_ALL", "LC_CTYPE" or "LANG"; "LANG" when none is set
    QByteArray value;    // "ru_RU.UTF-8"; empty when none is set
};

// Whether two names name the same locale as the C library reads them: the character set's name
// without letter case or punctuation ("ru_RU.utf8" is "ru_RU.UTF-8").
bool sameLocaleName(const QByteArray& a, const QByteArray& b);

#ifndef _WIN32
// The setting as the environment holds it now.
LocaleSetting ctypeLocaleSetting();
// Whether the C library finds the locale `name` ("ru_RU.UTF-8") on this system, LOCPATH included,
// as it would for wine, which takes a file name's characters from it.
bool isLocaleInstalled(const QByteArray& name);
#endif
