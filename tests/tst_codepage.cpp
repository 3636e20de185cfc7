// Code pages: which one a Windows engine gets under wine, and writing and reading text in one with
// nothing replaced. The comparison with wine itself is in tests/wine.
#include "support/codepagecases.h"
#include "text/winecodepage.h"

#include <QTest>

// Each check is a data-driven Qt Test pair: the _data slot adds rows, and the slot of the same
// name runs once per row, taking its values with QFETCH.
class TestCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wineCodePage_data();
    void wineCodePage();
    void wineConsoleCodePage_data();
    void wineConsoleCodePage();
    void wineCodePageFollowsTheEnvironment_data();
    void wineCodePageFollowsTheEnvironment();
    void encodes_data();
    void encodes();
    void decodes_data();
    void decodes();
    void describesTheCharacter_data();
    void describesTheCharacter();
};

void TestCodePage::wineCodePage_data()
{
    QTest::addColumn<QByteArray>("ctypeLocale"); // as wine's setlocale(LC_CTYPE) reports it
    // LC_ALL as it stands, with an empty value meaning unset. It decides the page when the C-type
    // locale fell back to C because the named locale is missing.
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<uint>("codePage");
    // C, C.UTF-8 and POSIX all give 1252.
    QTest::newRow("C") << QByteArray("C") << QByteArray() << 1252u;
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("C.UTF-8") << 1252u;
    QTest::newRow("POSIX from LC_ALL") << QByteArray("C") << QByteArray("POSIX") << 1252u;
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << QByteArray() << 1252u;
    QTest::newRow("German with the euro modifier") << QByteArray("de_DE@euro") << QByteArray() << 1252u;
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << QByteArray() << 1251u;
    // Only the language, country and script count, so ru_RU.KOI8-R gives 1251 just as ru_RU.UTF-8
    // does.
    QTest::newRow("Russian in KOI8-R: the character set does not count") << QByteArray("ru_RU.KOI8-R") << QByteArray()
                                                                         << 1251u;
    // The locale fell back to C and nothing else names Russian, so the page is 1252; with LC_ALL
    // set to ru_RU.UTF-8, the next row gives 1251.
    QTest::newRow("Russian locale missing, LANG only") << QByteArray("C") << QByteArray() << 1252u;
    QTest::newRow("Russian locale missing, from LC_ALL") << QByteArray("C") << QByteArray("ru_RU.UTF-8") << 1251u;
    QTest::newRow("language only") << QByteArray("ru") << QByteArray() << 1251u;
    // Letter case is ignored: RU_ru still gives 1251.
    QTest::newRow("letter case ignored") << QByteArray("RU_ru") << QByteArray() << 1251u;
    // A language and country with no locale identifier fall back to 1252, not to the language's
    // own page; ru_XX does the same.
    QTest::newRow("Russian in Ukraine: no locale identifier") << QByteArray("ru_UA.UTF-8") << QByteArray() << 1252u;
    QTest::newRow("unknown country") << QByteArray("ru_XX") << QByteArray() << 1252u;
    QTest::newRow("Polish") << QByteArray("pl_PL") << QByteArray() << 1250u;
    // The @latin script picks 1250, while plain sr_RS gets 1252. For Uzbek, @cyrillic picks 1251.
    QTest::newRow("Serbian, Latin script") << QByteArray("sr_RS.UTF-8@latin") << QByteArray() << 1250u;
    QTest::newRow("Serbian without a script") << QByteArray("sr_RS") << QByteArray() << 1252u;
    QTest::newRow("Uzbek, Cyrillic script") << QByteArray("uz_UZ@cyrillic") << QByteArray() << 1251u;
    QTest::newRow("Greek") << QByteArray("el_GR.UTF-8") << QByteArray() << 1253u;
    QTest::newRow("Turkish") << QByteArray("tr_TR.UTF-8") << QByteArray() << 1254u;
    QTest::newRow("Hebrew") << QByteArray("he_IL.UTF-8") << QByteArray() << 1255u;
    QTest::newRow("Arabic") << QByteArray("ar_EG.UTF-8") << QByteArray() << 1256u;
    QTest::newRow("Lithuanian") << QByteArray("lt_LT.UTF-8") << QByteArray() << 1257u;
    QTest::newRow("Vietnamese") << QByteArray("vi_VN") << QByteArray() << 1258u;
    QTest::newRow("Thai") << QByteArray("th_TH.UTF-8") << QByteArray() << 874u;
    QTest::newRow("Japanese") << QByteArray("ja_JP.UTF-8") << QByteArray() << 932u;
    QTest::newRow("Chinese, mainland") << QByteArray("zh_CN.GB18030") << QByteArray() << 936u;
    QTest::newRow("Korean") << QByteArray("ko_KR.EUC-KR") << QByteArray() << 949u;
    QTest::newRow("Chinese, Taiwan") << QByteArray("zh_TW.UTF-8") << QByteArray() << 950u;
    // A language with no ANSI code page gets 65001, which is UTF-8, and so does Gurmukhi Punjabi.
    QTest::newRow("Hindi: no ANSI code page, UTF-8") << QByteArray("hi_IN") << QByteArray() << 65001u;
    QTest::newRow("Punjabi, Gurmukhi script") << QByteArray("pa_IN@gurmukhi") << QByteArray() << 65001u;
    QTest::newRow("Saho: no locale identifier") << QByteArray("aa_ER@saaho") << QByteArray() << 1252u;
    QTest::newRow("Catalan, Valencian") << QByteArray("ca_ES.UTF-8@valencia") << QByteArray() << 1252u;
}

void TestCodePage::wineCodePage()
{
    QFETCH(QByteArray, ctypeLocale);
    QFETCH(QByteArray, lcAll);
    QFETCH(uint, codePage);
    // The input is built from the two fetched values in braces, the reported C-type locale and
    // LC_ALL.
    QCOMPARE(wineAnsiCodePage({ctypeLocale, lcAll}), codePage);
}

// The OEM code page of a console wine makes, by the same choice of locale as the ANSI code page.
void TestCodePage::wineConsoleCodePage_data()
{
    QTest::addColumn<QByteArray>("ctypeLocale");
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<uint>("codePage");
    // C, English and unknown languages get OEM page 437, while German gets 850. A missing locale
    // named by LC_ALL still counts, giving 866 for Russian.
    QTest::newRow("C") << QByteArray("C") << QByteArray() << 437u;
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << QByteArray() << 437u;
    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QByteArray() << 850u;
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << QByteArray() << 866u;
    QTest::newRow("Russian locale missing, from LC_ALL") << QByteArray("C") << QByteArray("ru_RU.UTF-8") << 866u;
    QTest::newRow("Russian in Ukraine: no locale identifier") << QByteArray("ru_UA.UTF-8") << QByteArray() << 437u;
    QTest::newRow("Polish") << QByteArray("pl_PL.UTF-8") << QByteArray() << 852u;
    QTest::newRow("Serbian, Cyrillic script") << QByteArray("sr_RS@cyrillic") << QByteArray() << 855u;
    QTest::newRow("Arabic") << QByteArray("ar_EG.UTF-8") << QByteArray() << 720u;
    QTest::newRow("Japanese") << QByteArray("ja_JP.UTF-8") << QByteArray() << 932u;
    QTest::newRow("Hindi: no code page, UTF-8") << QByteArray("hi_IN") << QByteArray() << 65001u;
    QTest::newRow("unknown language") << QByteArray("xx_XX") << QByteArray() << 437u;
}

void TestCodePage::wineConsoleCodePage()
{
    QFETCH(QByteArray, ctypeLocale);
    QFETCH(QByteArray, lcAll);
    QFETCH(uint, codePage);
    QCOMPARE(wineOemCodePage({ctypeLocale, lcAll}), codePage);
}

void TestCodePage::wineCodePageFollowsTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCtype");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<uint>("codePage");
    // This machine has C.UTF-8 and no Russian locale (tests/wine makes one to compare with wine).
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << 1252u;
    // Past a missing locale, only LC_ALL counts. A LANG or LC_CTYPE naming the missing Russian
    // locale leaves 1252, LC_ALL gives 1251, and LC_ALL also wins over a LANG that names another
    // language.
    QTest::newRow("LANG of a missing locale") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << 1252u;
    QTest::newRow("LC_ALL of a missing locale") << QByteArray("ru_RU.UTF-8") << QByteArray() << QByteArray() << 1251u;
    QTest::newRow("LC_CTYPE of a missing locale") << QByteArray() << QByteArray("ru_RU.UTF-8") << QByteArray() << 1252u;
    QTest::newRow("LC_ALL wins over LANG") << QByteArray("ja_JP.UTF-8") << QByteArray() << QByteArray("ru_RU.UTF-8")
                                           << 932u;
}

void TestCodePage::wineCodePageFollowsTheEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCtype);
    QFETCH(QByteArray, lang);
    QFETCH(uint, codePage);
    // LOCPATH is unset in every row, so the C library looks up locales in the system's own
    // folders.
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"};
    const QByteArray values[] = {lcAll, lcCtype, lang, QByteArray()};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(names[i]);
        // An empty value means the variable is unset, never set to an empty string.
        values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);
    }
    // The result is read before the variables are put back, and QCOMPARE comes only afterwards. A
    // failing comparison returns from the slot, so the environment has already been restored when
    // it does.
    const uint found = wineAnsiCodePage(wineLocaleInputFromEnvironment());
    for (int i = 0; i < 4; ++i)
        saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
    QCOMPARE(found, codePage);
}

void TestCodePage::encodes_data()
{
    addEncodingCases();
    // Character sets of a native engine's locale on Linux.
    QTest::newRow("ISO-8859-2 locale") << CodePage::charset("ISO-8859-2") << QStringLiteral("\u0141\u00f3d\u017a")
                                       << QByteArray("\xa3\xf3" "d\xbc") << -1;
    QTest::newRow("C locale: ASCII only") << CodePage::charset("ANSI_X3.4-1968") << QStringLiteral("ab\u00e9")
                                          << QByteArray() << 2;
}

void TestCodePage::encodes()
{
    checkEncodingCase();
}

void TestCodePage::decodes_data()
{
    addDecodingCases();
    // A lead byte with no trail byte after it decodes to U+FFFD instead of being dropped, and the
    // "a" before it is kept.
    QTest::newRow("932 lead byte at the end") << CodePage::windows(932) << QByteArray("a\x93") << QStringLiteral("a\ufffd");
}

void TestCodePage::decodes()
{
    checkDecodingCase();
}

void TestCodePage::describesTheCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("described");
    QTest::newRow("letter") << QStringLiteral("a\u0141") << 1 << QStringLiteral("\"\u0141\" (U+0141)");
    // A tab and a no-break space are described by their code point alone, without a quoted glyph.
    QTest::newRow("tab") << QStringLiteral("\t") << 0 << QStringLiteral("U+0009");
    QTest::newRow("no-break space") << QStringLiteral("\u00a0") << 0 << QStringLiteral("U+00A0");
    // A character beyond the BMP takes two UTF-16 units. At index 0 the description names U+1F600
    // itself, not its high surrogate.
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F600") << 0 << QStringLiteral("\"\U0001F600\" (U+1F600)");
}

void TestCodePage::describesTheCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, described);
    QCOMPARE(describeCharacter(text, index), described);
}

// The GUI-less main creates only a core application, since none of these checks needs widgets.
QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
