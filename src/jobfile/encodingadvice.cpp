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

std::span<const CodePageLocale> codePageLocales()
{
    return kCodePageLocales;
}

const CodePageLocale* codePageHolding(QStringView character)
{
    for (const CodePageLocale& entry : kCodePageLocales) {
        if (encodeText(character, CodePage::windows(entry.codePage)).ok())
            return &entry;
    }
    return nullptr;
}

QString encodingWayForward(QStringView character, bool inFolderName)
{
    const QString change = inFolderName ? QStringLiteral("rename the folder") : QStringLiteral("change the setting");
    const CodePageLocale* holding = codePageHolding(character);
    if (!holding)
        return QStringLiteral("No Windows code page holds it: %1.").arg(change);
    QString sentence = change;
    sentence[0] = sentence[0].toUpper();
#ifdef Q_OS_WIN
    return sentence
           + QStringLiteral(", or use a Windows whose language for non-Unicode programs holds it, such as %1.")
                 .arg(QLatin1String(holding->language));
#else
    return sentence
           + QStringLiteral(", or start Varnel in a locale whose code page holds it, such as LANG=%1.UTF-8.")
                 .arg(QLatin1String(holding->locale));
#endif
}
