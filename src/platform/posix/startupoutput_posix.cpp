/*
 * Reports startup problems on standard error and warns when the character set of the LC_CTYPE
 * locale is not UTF-8. The warning asks newlocale for the locale a fresh program would get and
 * compares its codeset. It then suggests the same language and country in UTF-8.
 */
#include "platform/startupoutput.h"

#include "text/localesetting.h"

#include <cstdio>
#include <optional>

#include <langinfo.h>
#include <locale.h>

namespace {
// Lower-casing and dropping hyphens makes "UTF-8", "utf8" and "Utf-8" all equal "utf8"; "UTF-16"
// stays different.
bool isUtf8(QByteArray charset)
{
    charset = charset.toLower().replace('-', QByteArray());
    return charset == "utf8";
}

// The character set of the locale a program started now gets; nothing when the system lacks that
// locale (the C library then keeps the C locale).
std::optional<QByteArray> charsetInForce()
{
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (locale == locale_t(nullptr))
        return std::nullopt;
    // The codeset text belongs to the locale object, so the QByteArray copies it before freelocale
    // releases it.
    const QByteArray charset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return charset;
}

// The same language and country in UTF-8: "de_DE.ISO-8859-1" and "de_DE@euro" give "de_DE.UTF-8".
QByteArray utf8Locale(const QByteArray& name)
{
    QByteArray base = name;
    for (const char end : {'.', '@'}) {
        if (const qsizetype at = base.indexOf(end); at >= 0)
            base.truncate(at);
    }
    // A setting without a language, such as "", "C.ISO-8859-1" or "POSIX", gets the suggestion
    // C.UTF-8.
    if (base.isEmpty() || base == "C" || base == "POSIX")
        base = "C";
    return base + ".UTF-8";
}
} // namespace

bool hasStandardOutput()
{
    return true;
}

void showStartupMessage(const QString& title, const QString& text)
{
    std::fputs(qPrintable(title + QStringLiteral(": ") + text + QLatin1Char('\n')), stderr);
}

void warnWhenLocaleIsNotUtf8(const QString& program)
{
    const LocaleSetting setting = ctypeLocaleSetting();
    const std::optional<QByteArray> found = charsetInForce();
    const qsizetype dot = setting.value.indexOf('.');
    // Stays quiet when the setting names UTF-8 but the system lacks that locale: "de_DE.utf8@euro"
    // yields "utf8", taken after the dot and before any '@'.
    if (!found && dot >= 0 && isUtf8(setting.value.mid(dot + 1).split('@').first()))
        return;
    // An unavailable locale leaves the C locale, whose codeset this is.
    const QByteArray charset = found.value_or("ANSI_X3.4-1968"); // the C locale's
    if (isUtf8(charset))
        return;
    const QString variable = QString::fromLatin1(setting.variable);
    const QString inForce = setting.value.isEmpty() ? QStringLiteral("no locale is set")
                                                    : variable + QLatin1Char('=') + QString::fromLocal8Bit(setting.value);
    std::fputs(qPrintable(QStringLiteral("%1: The locale's character set is %2 (%3), not UTF-8. Varnel reads file names "
                                         "and arguments and writes its messages in UTF-8 whatever the locale, so "
                                         "letters beyond ASCII may show wrong here. Start it in a UTF-8 locale, "
                                         "such as %4=%5.\n")
                              .arg(program, QString::fromLatin1(charset), inForce, variable,
                                   QString::fromLatin1(utf8Locale(setting.value)))),
               stderr);
}
