// What a refusal tells the user to do about a character the engine's code page cannot hold: the
// locale to start Varnel in, chosen for the character's script, and that each locale it names does
// give a Windows engine under wine the code page that holds the character; how to install it where
// the system lacks it, and never the setting already in force.
#include "jobfile/encodingadvice.h"
#include "support/scopedenvironment.h"
#include "text/winecodepage.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
bool everyLocale(const QByteArray&)
{
    return true;
}

bool onlyCUtf8(const QByteArray& name)
{
    return sameLocaleName(name, "C.UTF-8");
}

const QString kInstall = QStringLiteral("on Debian, as root, \"apt-get install locales\", then \"dpkg-reconfigure "
                                        "locales\" and choose ru_RU.UTF-8.");
} // namespace

class TestEncodingAdvice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void localeForTheScript_data();
    void localeForTheScript();
    void eachLocaleGivesItsCodePageUnderWine();
    void adviceFollowsTheSystem_data();
    void adviceFollowsTheSystem();
    void adviceReadsTheEnvironment();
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
    QCOMPARE(encodingWayForward(character, inFolderName, {{"LANG", "C.UTF-8"}, everyLocale}), advice);
}

// The advice is followed by starting Varnel with LANG=<locale>.UTF-8: wine must then give the engine
// the code page the table says.
// One character of each code page the advice knows, the first that holds it.
void TestEncodingAdvice::eachLocaleGivesItsCodePageUnderWine()
{
    const struct {
        const char16_t* character;
        uint32_t codePage;
    } scripts[] = {{u"\u00fc", 1252}, {u"\u0141", 1250}, {u"\u041c", 1251}, {u"\u03a9", 1253}, {u"\u011f", 1254},
                   {u"\u05d0", 1255}, {u"\u0628", 1256}, {u"\u0117", 1257}, {u"\u01a1", 1258}, {u"\u0e01", 874},
                   {u"\u3042", 932},  {u"\u3105", 950},  {u"\u4eec", 936},  {u"\ud55c", 949}};
    for (const auto& script : scripts) {
        const CodePageLocale* entry = codePageHolding(QStringView(script.character));
        QVERIFY(entry);
        QCOMPARE(entry->codePage, script.codePage);
        const QByteArray locale = QByteArray(entry->locale) + ".UTF-8";
        QVERIFY2(windowsLocaleAnsiCodePage(wineLocaleName(locale)) == entry->codePage, locale.constData());
    }
}

// A Cyrillic folder refused: the variable that decides the locale, the Russian locale installed or
// not, and the setting in force never suggested again.
void TestEncodingAdvice::adviceFollowsTheSystem_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("russianInstalled");
    QTest::addColumn<QString>("advice");
    const QString startIn = QStringLiteral("Rename the folder, or start Varnel in a locale whose code page holds it, "
                                           "such as %1=ru_RU.UTF-8");
    const QString installInForce = QStringLiteral("Rename the folder, or install the locale ru_RU.UTF-8 that %1 names, "
                                                  "which this system lacks, and start Varnel again: ")
                                   + kInstall;
    QTest::newRow("installed") << QByteArray("LANG") << QByteArray("en_US.UTF-8") << true
                               << startIn.arg(QLatin1String("LANG")) + QLatin1Char('.');
    QTest::newRow("LC_ALL decides") << QByteArray("LC_ALL") << QByteArray("C.UTF-8") << true
                                    << startIn.arg(QLatin1String("LC_ALL")) + QLatin1Char('.');
    QTest::newRow("not installed") << QByteArray("LANG") << QByteArray("C.UTF-8") << false
                                   << startIn.arg(QLatin1String("LANG")) + QStringLiteral(", once that locale is installed: ")
                                          + kInstall;
    QTest::newRow("nothing set") << QByteArray("LANG") << QByteArray() << false
                                 << startIn.arg(QLatin1String("LANG")) + QStringLiteral(", once that locale is installed: ")
                                        + kInstall;
    QTest::newRow("in force, not installed") << QByteArray("LANG") << QByteArray("ru_RU.UTF-8") << false
                                             << installInForce.arg(QLatin1String("LANG"));
    QTest::newRow("in force, spelt utf8") << QByteArray("LC_CTYPE") << QByteArray("ru_RU.utf8") << false
                                          << installInForce.arg(QLatin1String("LC_CTYPE"));
    QTest::newRow("in force and installed") << QByteArray("LANG") << QByteArray("ru_RU.UTF-8") << true
                                            << QStringLiteral("Rename the folder.");
}

void TestEncodingAdvice::adviceFollowsTheSystem()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, russianInstalled);
    QFETCH(QString, advice);
    const LocaleSituation situation{{variable, value}, russianInstalled ? everyLocale : onlyCUtf8};
    QCOMPARE(encodingWayForward(QStringLiteral("\u041c"), true, situation), advice);
}

// The advice as a user meets it: LANG=ru_RU.UTF-8 on a system without the Russian locale (an
// empty LOCPATH hides every locale there is but those built into the C library, such as C.UTF-8).
void TestEncodingAdvice::adviceReadsTheEnvironment()
{
    QTemporaryDir noLocales;
    {
        const ScopedEnvironment all("LC_ALL", QByteArray());
        const ScopedEnvironment ctype("LC_CTYPE", QByteArray());
        const ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
        const ScopedEnvironment path("LOCPATH", noLocales.path().toLocal8Bit());
        QCOMPARE(encodingWayForward(QStringLiteral("\u041c"), true),
                 QStringLiteral("Rename the folder, or install the locale ru_RU.UTF-8 that LANG names, which this "
                                "system lacks, and start Varnel again: ")
                     + kInstall);
        QVERIFY(!isLocaleInstalled("ru_RU.UTF-8"));
        QVERIFY(isLocaleInstalled("C.UTF-8"));
    }
    QVERIFY(!isLocaleInstalled("xx_NOWHERE.UTF-8"));
}

QTEST_GUILESS_MAIN(TestEncodingAdvice)
#include "tst_encodingadvice.moc"
