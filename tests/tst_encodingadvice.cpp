// What a refusal tells the user to do about a character the engine's code page cannot hold: the
// locale to start Varnel in, chosen for the character's script, and that each locale it names does
// give a Windows engine under wine the code page that holds the character.
#include "jobfile/encodingadvice.h"
#include "text/winecodepage.h"

#include <QTest>

class TestEncodingAdvice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void localeForTheScript_data();
    void localeForTheScript();
    void eachLocaleGivesItsCodePageUnderWine();
};

void TestEncodingAdvice::localeForTheScript_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("inFolderName");
    QTest::addColumn<QString>("advice");
    const QString folder = QStringLiteral("Rename the folder, or start Varnel in a locale whose code page holds it, "
                                          "such as LANG=%1.UTF-8.");
    const QString setting = QStringLiteral("Change the setting, or start Varnel in a locale whose code page holds it, "
                                           "such as LANG=%1.UTF-8.");
    QTest::newRow("Cyrillic") << QStringLiteral("\u041c") << true << folder.arg(QStringLiteral("ru_RU"));
    QTest::newRow("Greek, not a folder") << QStringLiteral("\u03a9") << false << setting.arg(QStringLiteral("el_GR"));
    QTest::newRow("Polish") << QStringLiteral("\u0141") << true << folder.arg(QStringLiteral("pl_PL"));
    QTest::newRow("Hungarian: Central European too") << QStringLiteral("\u0151") << true << folder.arg(QStringLiteral("pl_PL"));
    QTest::newRow("Western European") << QStringLiteral("\u00fc") << true << folder.arg(QStringLiteral("en_US"));
    QTest::newRow("Turkish") << QStringLiteral("\u011f") << true << folder.arg(QStringLiteral("tr_TR"));
    QTest::newRow("Hebrew") << QStringLiteral("\u05d0") << true << folder.arg(QStringLiteral("he_IL"));
    QTest::newRow("Arabic") << QStringLiteral("\u0628") << true << folder.arg(QStringLiteral("ar_EG"));
    QTest::newRow("Lithuanian") << QStringLiteral("\u0117") << true << folder.arg(QStringLiteral("lt_LT"));
    QTest::newRow("Vietnamese") << QStringLiteral("\u01a1") << true << folder.arg(QStringLiteral("vi_VN"));
    QTest::newRow("Thai") << QStringLiteral("\u0e01") << true << folder.arg(QStringLiteral("th_TH"));
    QTest::newRow("kana") << QStringLiteral("\u3042") << true << folder.arg(QStringLiteral("ja_JP"));
    QTest::newRow("a kanji") << QStringLiteral("\u65e5") << true << folder.arg(QStringLiteral("ja_JP"));
    QTest::newRow("simplified Chinese") << QStringLiteral("\u4eec") << true << folder.arg(QStringLiteral("zh_CN"));
    QTest::newRow("Korean") << QStringLiteral("\ud55c") << true << folder.arg(QStringLiteral("ko_KR"));
    QTest::newRow("no code page holds it") << QStringLiteral("\U0001F600") << true
                                           << QStringLiteral("No Windows code page holds it: rename the folder.");
}

void TestEncodingAdvice::localeForTheScript()
{
    QFETCH(QString, character);
    QFETCH(bool, inFolderName);
    QFETCH(QString, advice);
    QCOMPARE(encodingWayForward(character, inFolderName), advice);
}

// The advice is followed by starting Varnel with LANG=<locale>.UTF-8: wine must then give the engine
// the code page the table says.
void TestEncodingAdvice::eachLocaleGivesItsCodePageUnderWine()
{
    for (const CodePageLocale& entry : codePageLocales()) {
        const QByteArray locale = QByteArray(entry.locale) + ".UTF-8";
        QVERIFY2(windowsLocaleAnsiCodePage(wineLocaleName(locale)) == entry.codePage, locale.constData());
    }
}

QTEST_GUILESS_MAIN(TestEncodingAdvice)
#include "tst_encodingadvice.moc"
