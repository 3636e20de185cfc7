#include "text/winecodepage.h"

#include <QtGlobal>

#include <locale.h>

WineLocaleInput wineLocaleInputFromEnvironment()
{
    WineLocaleInput input{"C", qgetenv("LC_ALL")};
    // Wine sets LC_CTYPE on its own first, so only LC_CTYPE's locale must exist (glibc looks it up
    // as it would for wine, LOCPATH included); when it does not, LC_CTYPE stays "C".
    const locale_t ctype = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (ctype == locale_t(nullptr))
        return input;
    freelocale(ctype);
    // LC_CTYPE's name is the first of these that is set; glibc reports "POSIX" as "C".
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const QByteArray name = qgetenv(variable); !name.isEmpty()) {
            input.ctypeLocale = name == "POSIX" ? QByteArray("C") : name;
            break;
        }
    }
    return input;
}
