#include "text/winecodepage.h"

#include "text/localesetting.h"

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
    // glibc reports "POSIX" as "C".
    if (const QByteArray name = ctypeLocaleSetting().value; !name.isEmpty())
        input.ctypeLocale = name == "POSIX" ? QByteArray("C") : name;
    return input;
}
