// The ANSI code page wine gives for each Windows locale name that a POSIX locale can become, where
// it is not 1252: wine's own locale data (wine 8.0, Debian 12), asked with
// `scripts/wine-locale-table.py PROBE ansi`, which prints this table; tests/wine checks it against
// wine on every test run. A locale without an ANSI code page of its own is given UTF-8 (65001).
#include "text/winecodepage.h"
#include "text/windowslocaletable.h"

namespace {
constexpr CodePageLocales kLocales[] = {
    {874,
     "th th-TH"},
    {932,
     "ja ja-JP ja-JP_radstr"},
    {936,
     "zh zh-CN zh-CN_phoneb zh-CN_stroke zh-Hans zh-SG zh-SG_phoneb zh-SG_stroke"},
    {949,
     "ko ko-KR"},
    {950,
     "zh-Hant zh-HK zh-HK_radstr zh-MO zh-MO_radstr zh-MO_stroke zh-TW zh-TW_pronun zh-TW_radstr"},
    {1250,
     "bs bs-Latn bs-Latn-BA cs cs-CZ hr hr-BA hr-HR hu hu-HU hu-HU_technl pl pl-PL ro ro-MD ro-RO sk "
         "sk-SK sl sl-SI sq sq-AL sr sr-Latn sr-Latn-BA sr-Latn-ME sr-Latn-RS tk tk-Latn-TM tk-TM"},
    {1251,
     "az-Cyrl az-Cyrl-AZ ba ba-RU be be-BY bg bg-BG bs-Cyrl bs-Cyrl-BA ky ky-Cyrl-KG ky-KG mk mk-MK "
         "mn mn-Cyrl mn-Cyrl-MN mn-MN ru ru-MD ru-RU sah sah-Cyrl-RU sah-RU sr-Cyrl sr-Cyrl-BA sr-Cyrl-ME "
         "sr-Cyrl-RS tg tg-Cyrl tg-Cyrl-TJ tg-TJ tt tt-Cyrl-RU tt-RU uk uk-UA uz-Cyrl uz-Cyrl-UZ"},
    {1253,
     "el el-GR"},
    {1254,
     "az az-Latn az-Latn-AZ tr tr-TR uz uz-Latn uz-Latn-UZ"},
    {1255,
     "he he-IL"},
    {1256,
     "ar ar-AE ar-BH ar-DZ ar-EG ar-IQ ar-JO ar-KW ar-LB ar-LY ar-MA ar-OM ar-QA ar-SA ar-SY ar-TN "
         "ar-YE ckb-IQ fa fa-IR ku ku-Arab ku-Arab-IQ pa-Arab pa-Arab-PK prs prs-AF sd sd-Arab sd-Arab-PK "
         "ug ug-Arab-CN ug-CN ur ur-IN ur-PK"},
    {1257,
     "et et-EE lt lt-LT lv lv-LV"},
    {1258,
     "vi vi-VN"},
    {65001,
     "am am-ET as as-IN bn bn-BD bn-IN bo bo-CN bo-Tibt-CN chr chr-Cher chr-Cher-US chr-US dv dv-MV "
         "dz dz-BT en-AE gu gu-IN hi hi-IN hy hy-AM ii ii-CN iu-Cans iu-Cans-CA ka ka-GE ka-GE_modern kk "
         "kk-Cyrl-KZ kk-KZ km km-KH kn kn-IN kok kok-IN ks-Deva ks-Deva-IN lo lo-LA mi mi-Latn-NZ mi-NZ "
         "ml ml-IN mn-Mong mn-Mong-CN mn-Mong-MN mni mni-Beng mni-IN mr mr-IN mt mt-MT my my-MM ne ne-IN "
         "ne-NP om om-ET or or-IN pa pa-Guru pa-Guru-IN pa-IN ps ps-AF sa sa-Deva-IN sa-IN sd-Deva "
         "sd-Deva-IN si si-LK so so-SO st st-ZA syr syr-SY syr-Syrc ta ta-IN ta-LK te te-IN ti ti-ER "
         "ti-ET ts ts-ZA ve ve-ZA yi yi-001"},
};

constexpr uint32_t kOtherLocales = 1252;
} // namespace

uint32_t codePageOfLocale(std::span<const CodePageLocales> table, QByteArrayView windowsName, uint32_t otherLocales)
{
    if (windowsName.isEmpty())
        return otherLocales;
    for (const CodePageLocales& entry : table) {
        QByteArrayView rest(entry.names);
        while (!rest.isEmpty()) {
            const qsizetype space = rest.indexOf(' ');
            const QByteArrayView name = space < 0 ? rest : rest.first(space);
            if (name.compare(windowsName, Qt::CaseInsensitive) == 0)
                return entry.codePage;
            rest = space < 0 ? QByteArrayView() : rest.sliced(space + 1);
        }
    }
    return otherLocales;
}

uint32_t windowsLocaleAnsiCodePage(QByteArrayView windowsName)
{
    return codePageOfLocale(kLocales, windowsName, kOtherLocales);
}
