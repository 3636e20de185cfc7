// Code pages: which one a Windows engine gets under wine, and writing and reading text in one with
// nothing replaced. The comparison with wine itself is in tests/wine.
#include "text/codepage.h"
#include "text/winecodepage.h"

#include <QTest>

Q_DECLARE_METATYPE(CodePage)

class TestCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wineCodePage_data();
    void wineCodePage();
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
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<uint>("codePage");
    QTest::newRow("C") << QByteArray("C") << QByteArray() << 1252u;
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("C.UTF-8") << 1252u;
    QTest::newRow("POSIX from LC_ALL") << QByteArray("C") << QByteArray("POSIX") << 1252u;
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << QByteArray() << 1252u;
    QTest::newRow("German with the euro modifier") << QByteArray("de_DE@euro") << QByteArray() << 1252u;
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << QByteArray() << 1251u;
    QTest::newRow("Russian in KOI8-R: the character set does not count") << QByteArray("ru_RU.KOI8-R") << QByteArray()
                                                                         << 1251u;
    QTest::newRow("Russian locale missing, LANG only") << QByteArray("C") << QByteArray() << 1252u;
    QTest::newRow("Russian locale missing, from LC_ALL") << QByteArray("C") << QByteArray("ru_RU.UTF-8") << 1251u;
    QTest::newRow("language only") << QByteArray("ru") << QByteArray() << 1251u;
    QTest::newRow("letter case ignored") << QByteArray("RU_ru") << QByteArray() << 1251u;
    QTest::newRow("Russian in Ukraine: no locale identifier") << QByteArray("ru_UA.UTF-8") << QByteArray() << 1252u;
    QTest::newRow("unknown country") << QByteArray("ru_XX") << QByteArray() << 1252u;
    QTest::newRow("Polish") << QByteArray("pl_PL") << QByteArray() << 1250u;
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
    QCOMPARE(wineAnsiCodePage({ctypeLocale, lcAll}), codePage);
}

void TestCodePage::wineCodePageFollowsTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCtype");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<uint>("codePage");
    // This machine has C.UTF-8 and no Russian locale (tests/wine makes one to compare with wine).
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << 1252u;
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
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"};
    const QByteArray values[] = {lcAll, lcCtype, lang, QByteArray()};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(names[i]);
        values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);
    }
    const uint found = wineAnsiCodePage(wineLocaleInputFromEnvironment());
    for (int i = 0; i < 4; ++i)
        saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
    QCOMPARE(found, codePage);
}

void TestCodePage::encodes_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");   // expected when it can be written
    QTest::addColumn<int>("unwritable");     // else the index of the first character it cannot hold
    const CodePage cp1252 = CodePage::windows(1252);
    QTest::newRow("1252 Müller") << cp1252 << QStringLiteral("M\u00fcller") << QByteArray("M\xfcller") << -1;
    QTest::newRow("1252 euro sign") << cp1252 << QStringLiteral("5 \u20ac") << QByteArray("5 \x80") << -1;
    QTest::newRow("1252 no best fit: Ł is not L") << cp1252 << QStringLiteral("\u0141\u00f3d\u017a") << QByteArray() << 0;
    QTest::newRow("1252 Cyrillic") << cp1252 << QStringLiteral("/srv/\u041c\u0438\u0440") << QByteArray() << 5;
    QTest::newRow("1252 beyond the BMP") << cp1252 << QStringLiteral("x\U0001F600") << QByteArray() << 1;
    QTest::newRow("1252 C1 control, as Windows reads 0x81") << cp1252 << QStringLiteral("a\u0081") << QByteArray("a\x81")
                                                            << -1;
    QTest::newRow("1250 Łódź") << CodePage::windows(1250) << QStringLiteral("\u0141\u00f3d\u017a")
                               << QByteArray("\xa3\xf3" "d\x9f") << -1;
    QTest::newRow("1251 Мир") << CodePage::windows(1251) << QStringLiteral("\u041c\u0438\u0440")
                              << QByteArray("\xcc\xe8\xf0") << -1;
    QTest::newRow("1255 the point Windows adds") << CodePage::windows(1255) << QStringLiteral("\u05ba")
                                                 << QByteArray("\xca") << -1;
    QTest::newRow("1258 a composed letter Windows does not write")
        << CodePage::windows(1258) << QStringLiteral("\u1ebf") << QByteArray() << 0;
    QTest::newRow("932 Japanese") << CodePage::windows(932) << QStringLiteral("\u65e5\u672c 1")
                                  << QByteArray("\x93\xfa\x96\x7b 1") << -1;
    QTest::newRow("932 no umlaut") << CodePage::windows(932) << QStringLiteral("M\u00fcller") << QByteArray() << 1;
    QTest::newRow("936 Chinese") << CodePage::windows(936) << QStringLiteral("\u4e2d\u6587")
                                 << QByteArray("\xd6\xd0\xce\xc4") << -1;
    QTest::newRow("949 Korean") << CodePage::windows(949) << QStringLiteral("\ud55c\uad6d")
                                << QByteArray("\xc7\xd1\xb1\xb9") << -1;
    QTest::newRow("950 Chinese, Taiwan") << CodePage::windows(950) << QStringLiteral("\u4e2d\u6587")
                                         << QByteArray("\xa4\xa4\xa4\xe5") << -1;
    QTest::newRow("UTF-8 anything") << CodePage::windows(65001) << QStringLiteral("\u041c\U0001F600")
                                    << QByteArray("\xd0\x9c\xf0\x9f\x98\x80") << -1;
    QTest::newRow("UTF-8 lone surrogate") << CodePage::windows(65001) << QString(QChar(0xd800)) << QByteArray() << 0;
    QTest::newRow("ISO-8859-2 locale") << CodePage::charset("ISO-8859-2") << QStringLiteral("\u0141\u00f3d\u017a")
                                       << QByteArray("\xa3\xf3" "d\xbc") << -1;
    QTest::newRow("C locale: ASCII only") << CodePage::charset("ANSI_X3.4-1968") << QStringLiteral("ab\u00e9")
                                          << QByteArray() << 2;
}

void TestCodePage::encodes()
{
    QFETCH(CodePage, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, unwritable);
    const EncodedText encoded = encodeText(text, codePage);
    QCOMPARE(encoded.unwritable, qsizetype(unwritable));
    QCOMPARE(encoded.bytes, bytes);
    if (encoded.ok())
        QCOMPARE(decodeCodePage(encoded.bytes, codePage), text);
}

void TestCodePage::decodes_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1252 file") << CodePage::windows(1252) << QByteArray("M\xfcller") << QStringLiteral("M\u00fcller");
    QTest::newRow("UTF-8 file, 1252 engine") << CodePage::windows(1252) << QByteArray("M\xc3\xbcller")
                                             << QStringLiteral("M\u00fcller");
    QTest::newRow("1252 C1 byte") << CodePage::windows(1252) << QByteArray("\x81\x93") << QStringLiteral("\u0081\u201c");
    QTest::newRow("1251 file") << CodePage::windows(1251) << QByteArray("\xcc\xe8\xf0") << QStringLiteral("\u041c\u0438\u0440");
    QTest::newRow("932 file") << CodePage::windows(932) << QByteArray("\x93\xfa\x96\x7b") << QStringLiteral("\u65e5\u672c");
    QTest::newRow("932 lead byte at the end") << CodePage::windows(932) << QByteArray("a\x93") << QStringLiteral("a\ufffd");
    QTest::newRow("UTF-8 engine, a 1252 file keeps every byte")
        << CodePage::windows(65001) << QByteArray("M\xfcller \x80") << QStringLiteral("M\u00fcller \u20ac");
}

void TestCodePage::decodes()
{
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeText(bytes, codePage), text);
}

void TestCodePage::describesTheCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("described");
    QTest::newRow("letter") << QStringLiteral("a\u0141") << 1 << QStringLiteral("\"\u0141\" (U+0141)");
    QTest::newRow("tab") << QStringLiteral("\t") << 0 << QStringLiteral("U+0009");
    QTest::newRow("no-break space") << QStringLiteral("\u00a0") << 0 << QStringLiteral("U+00A0");
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F600") << 0 << QStringLiteral("\"\U0001F600\" (U+1F600)");
}

void TestCodePage::describesTheCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, described);
    QCOMPARE(describeCharacter(text, index), described);
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
