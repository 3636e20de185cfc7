/*
 * Finds which Windows code page can encode a character by trying each table entry in turn, then
 * turns that entry into a sentence telling the user how to proceed. On Windows the advice names a
 * language for non-Unicode programs. Elsewhere it compares the entry's UTF-8 locale with the
 * locale setting in force and checks whether that locale is installed, choosing between four
 * wordings.
 */
#include "jobfile/encodingadvice.h"

#include "text/codepage.h"

namespace {
constexpr CodePageLocale kCodePageLocales[] = {
    {1252, "en_US", "English"},
    {1250, "pl_PL", "Polish"},
    {1251, "ru_RU", "Russian"},
    {1253, "el_GR", "Greek"},
    {1254, "tr_TR", "Turkish"},
    {1255, "he_IL", "Hebrew"},
    {1256, "ar_EG", "Arabic"},
    {1257, "lt_LT", "Lithuanian"},
    {1258, "vi_VN", "Vietnamese"},
    {874, "th_TH", "Thai"},
    // Kana and the kanji first; then a traditional character before a simplified one, since
    // Windows-936 holds nearly every traditional character too.
    {932, "ja_JP", "Japanese"},
    {950, "zh_TW", "Chinese (Traditional)"},
    {936, "zh_CN", "Chinese (Simplified)"},
    {949, "ko_KR", "Korean"},
};
} // namespace

const CodePageLocale* codePageHolding(QStringView character)
{
    // The first page whose encoding succeeds wins, so the table's order sets which language or
    // locale is suggested.
    for (const CodePageLocale& entry : kCodePageLocales) {
        if (encodeText(character, CodePage::windows(entry.codePage)).ok())
            return &entry;
    }
    return nullptr;
}

namespace {
QString capitalised(QString text)
{
    // Assumes a non-empty text; both callers pass a fixed phrase.
    text[0] = text[0].toUpper();
    return text;
}

#ifndef Q_OS_WIN
// How to add a locale to a Debian system.
QString debianInstall(const QByteArray& locale)
{
    return QStringLiteral("on Debian, as root, \"apt-get install locales\", then \"dpkg-reconfigure locales\" and "
                          "choose %1")
        .arg(QLatin1String(locale));
}
#endif
} // namespace

#ifdef Q_OS_WIN
QString encodingWayForward(QStringView character, bool inFolderName)
{
    const QString change = inFolderName ? QStringLiteral("rename the folder") : QStringLiteral("change the setting");
    const CodePageLocale* holding = codePageHolding(character);
    if (!holding)
        return QStringLiteral("No Windows code page holds it: %1.").arg(change);
    return capitalised(change)
           + QStringLiteral(", or use a Windows whose language for non-Unicode programs holds it, such as %1.")
                 .arg(QLatin1String(holding->language));
}
#else
// Uses the live locale setting and the system's check for installed locales; the three-argument
// form takes these as a parameter instead.
QString encodingWayForward(QStringView character, bool inFolderName)
{
    return encodingWayForward(character, inFolderName, {ctypeLocaleSetting(), isLocaleInstalled});
}

QString encodingWayForward(QStringView character, bool inFolderName, const LocaleSituation& situation)
{
    const QString change = inFolderName ? QStringLiteral("rename the folder") : QStringLiteral("change the setting");
    const CodePageLocale* holding = codePageHolding(character);
    if (!holding)
        return QStringLiteral("No Windows code page holds it: %1.").arg(change);
    // For the Russian entry this gives "ru_RU.UTF-8", the name that is compared with the setting
    // in force and checked for installation.
    const QByteArray locale = QByteArray(holding->locale) + ".UTF-8";
    const QString variable = QString::fromLatin1(situation.inForce.variable);
    const bool installed = situation.installed(locale);
    // When the setting in force already names this locale, suggesting it again would not help, so
    // the advice is either just the change or installing the missing locale.
    if (sameLocaleName(situation.inForce.value, locale)) {
        // Only a locale the system lacks leaves the setting in force without its code page.
        if (installed)
            return capitalised(change) + QLatin1Char('.');
        return capitalised(change)
               + QStringLiteral(", or install the locale %1 that %2 names, which this system lacks, and start Varnel "
                                "again: %3.")
                     .arg(QLatin1String(locale), variable, debianInstall(locale));
    }
    // The variable named is the one that decided the setting in force. The install steps are
    // appended only when the locale is missing.
    const QString suggestion = capitalised(change)
                               + QStringLiteral(", or start Varnel in a locale whose code page holds it, such as %1=%2")
                                     .arg(variable, QLatin1String(locale));
    if (installed)
        return suggestion + QLatin1Char('.');
    return suggestion + QStringLiteral(", once that locale is installed: %1.").arg(debianInstall(locale));
}
#endif
