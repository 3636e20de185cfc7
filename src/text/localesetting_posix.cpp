#include "text/localesetting.h"

#include <QtGlobal>

#include <locale.h>

LocaleSetting ctypeLocaleSetting()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (QByteArray value = qgetenv(variable); !value.isEmpty())
            return {variable, value};
    }
    return {"LANG", {}};
}

bool isLocaleInstalled(const QByteArray& name)
{
    // newlocale reads LOCPATH afresh on every call, as a program started now would.
    const locale_t locale = newlocale(LC_CTYPE_MASK, name.constData(), locale_t(nullptr));
    if (locale == locale_t(nullptr))
        return false;
    freelocale(locale);
    return true;
}
