// The code page rules against wine itself: a small Windows program (codepageprobe.c, built with
// mingw-w64, no Qt) reports what wine gives a Windows program, and the configurator's answer must
// be the same: the ANSI and OEM code pages for a locale environment, every locale's two code pages,
// and how each code page, the OEM ones of consoles included, reads every byte sequence.
#include "text/codepage.h"
#include "text/winecodepage.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
const QString kProbe = QStringLiteral(VARNEL_CODEPAGE_PROBE);
const QString kLocales = QStringLiteral(VARNEL_LOCALE_FOLDER);
const char* const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG", "LC_MESSAGES", "LOCPATH"};

// The locales made with localedef for the comparison, as "<source>.<charmap>" -> folder name.
struct MadeLocale {
    const char* source;
    const char* charmap;
    const char* name;
};
constexpr MadeLocale kMadeLocales[] = {
    {"en_US", "UTF-8", "en_US.UTF-8"}, {"de_DE", "UTF-8", "de_DE.UTF-8"}, {"ru_RU", "UTF-8", "ru_RU.UTF-8"},
    {"pl_PL", "ISO-8859-2", "pl_PL"},  {"ja_JP", "UTF-8", "ja_JP.UTF-8"},
};

QString winePrefix()
{
    const QString given = qEnvironmentVariable("WINEPREFIX");
    return given.isEmpty() ? QStringLiteral(VARNEL_WINE_PREFIX) : given;
}

// The probe under wine with exactly these locale variables (the rest of the environment as it is).
QByteArray runProbe(const QStringList& arguments, const QHash<QString, QString>& locale,
                    const QByteArray& input = QByteArray())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : kLocaleVariables)
        environment.remove(QString::fromLatin1(name));
    for (auto it = locale.begin(); it != locale.end(); ++it)
        environment.insert(it.key(), it.value());
    environment.insert(QStringLiteral("WINEPREFIX"), winePrefix());
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    QProcess wine;
    wine.setProcessEnvironment(environment);
    wine.start(QStringLiteral("wine"), QStringList{kProbe} + arguments);
    if (!input.isEmpty())
        wine.write(input);
    wine.closeWriteChannel();
    if (!wine.waitForFinished(120000) || wine.exitCode() != 0)
        qFatal("the probe did not run under wine: %s", wine.readAllStandardError().constData());
    return wine.readAllStandardOutput().replace('\r', QByteArray());
}

// Sets exactly these locale variables in this process while it lives.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const QHash<QString, QString>& locale)
    {
        for (const char* name : kLocaleVariables) {
            saved_.insert(name, qgetenv(name));
            qunsetenv(name);
        }
        for (auto it = locale.begin(); it != locale.end(); ++it)
            qputenv(it.key().toLatin1().constData(), it.value().toLocal8Bit());
    }
    ~LocaleEnvironment()
    {
        for (auto it = saved_.begin(); it != saved_.end(); ++it)
            it.value().isEmpty() ? qunsetenv(it.key().constData()) : qputenv(it.key().constData(), it.value());
    }

private:
    QHash<QByteArray, QByteArray> saved_;
};

// The code pages wine gives for a locale it reports, as the configurator's tables claim them: no
// locale, or none with a locale identifier of its own, is en-US; a locale without an ANSI code page
// gets UTF-8 for both (its OEM code page then reads 1).
struct LocaleCodePages {
    uint ansi, oem;
};
LocaleCodePages expectedCodePages(uint lcid, uint acp, uint oemcp)
{
    lcid &= 0xFFFF;
    if (lcid == 0 || lcid == 0x1000)
        return {1252, 437};
    if (acp == 0)
        return {65001, 65001};
    return {acp, oemcp};
}
} // namespace

using Locale = QHash<QString, QString>;
Q_DECLARE_METATYPE(Locale)

class TestWineCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void codePagesAsWineGivesThem_data();
    void codePagesAsWineGivesThem();
    void everyLocaleAsWineHasIt();
    void everyByteAsWineReadsIt();
};

void TestWineCodePage::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProbe), qPrintable(kProbe));
    QVERIFY2(QFileInfo::exists(winePrefix() + QStringLiteral("/system.reg")), qPrintable(winePrefix()));
    // Locales made once per build folder, where glibc finds them through LOCPATH.
    QVERIFY(QDir().mkpath(kLocales));
    for (const MadeLocale& made : kMadeLocales) {
        const QString folder = kLocales + QLatin1Char('/') + QLatin1String(made.name);
        if (QFileInfo::exists(folder + QStringLiteral("/LC_CTYPE")))
            continue;
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QLatin1String(made.source),
                                                      QStringLiteral("-f"), QLatin1String(made.charmap), folder});
        QVERIFY(localedef.waitForFinished(120000));
        QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/LC_CTYPE")), localedef.readAllStandardError().constData());
    }
}

void TestWineCodePage::codePagesAsWineGivesThem_data()
{
    QTest::addColumn<Locale>("locale");
    const QString made = kLocales;
    QTest::newRow("C") << Locale{{"LANG", "C"}};
    QTest::newRow("nothing set") << Locale{};
    QTest::newRow("C.UTF-8") << Locale{{"LC_ALL", "C.UTF-8"}};
    QTest::newRow("en_US") << Locale{{"LANG", "en_US.UTF-8"}, {"LOCPATH", made}};
    QTest::newRow("de_DE") << Locale{{"LANG", "de_DE.UTF-8"}, {"LOCPATH", made}};
    QTest::newRow("ru_RU made") << Locale{{"LANG", "ru_RU.UTF-8"}, {"LOCPATH", made}};
    QTest::newRow("ru_RU not made") << Locale{{"LANG", "ru_RU.UTF-8"}};
    QTest::newRow("ru_RU not made, in LC_ALL") << Locale{{"LC_ALL", "ru_RU.UTF-8"}};
    QTest::newRow("ru_RU made, another spelling") << Locale{{"LANG", "ru_RU.utf8"}, {"LOCPATH", made}};
    QTest::newRow("ru_RU made, LC_MESSAGES missing")
        << Locale{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "xx_XX.UTF-8"}, {"LOCPATH", made}};
    QTest::newRow("LC_CTYPE ru_RU, LANG ja_JP")
        << Locale{{"LANG", "ja_JP.UTF-8"}, {"LC_CTYPE", "ru_RU.UTF-8"}, {"LOCPATH", made}};
    QTest::newRow("pl_PL") << Locale{{"LANG", "pl_PL"}, {"LOCPATH", made}};
    QTest::newRow("ja_JP") << Locale{{"LANG", "ja_JP.UTF-8"}, {"LOCPATH", made}};
    // Locales that are not made reach wine through LC_ALL all the same.
    QTest::newRow("zh_CN in LC_ALL") << Locale{{"LC_ALL", "zh_CN.GB18030"}};
    QTest::newRow("ko_KR in LC_ALL") << Locale{{"LC_ALL", "ko_KR.EUC-KR"}};
    QTest::newRow("zh_TW in LC_ALL") << Locale{{"LC_ALL", "zh_TW.UTF-8"}};
    QTest::newRow("hi_IN in LC_ALL") << Locale{{"LC_ALL", "hi_IN"}};
    QTest::newRow("sr_RS@latin in LC_ALL") << Locale{{"LC_ALL", "sr_RS@latin"}};
    QTest::newRow("uz_UZ@cyrillic in LC_ALL") << Locale{{"LC_ALL", "uz_UZ@cyrillic"}};
    QTest::newRow("ru_UA in LC_ALL") << Locale{{"LC_ALL", "ru_UA.UTF-8"}};
    // Consoles whose OEM code page is not the usual one of their ANSI code page's script.
    QTest::newRow("sr_RS in LC_ALL") << Locale{{"LC_ALL", "sr_RS"}};
    QTest::newRow("ar_EG in LC_ALL") << Locale{{"LC_ALL", "ar_EG.UTF-8"}};
    QTest::newRow("el_GR in LC_ALL") << Locale{{"LC_ALL", "el_GR.UTF-8"}};
}

// The ANSI code page (files) and the OEM code page (a console's) for each locale environment.
void TestWineCodePage::codePagesAsWineGivesThem()
{
    QFETCH(Locale, locale);
    const uint ansi = runProbe({QStringLiteral("acp")}, locale).trimmed().toUInt();
    const uint oem = runProbe({QStringLiteral("oemcp")}, locale).trimmed().toUInt();
    const LocaleEnvironment here(locale);
    QCOMPARE(wineAnsiCodePage(wineLocaleInputFromEnvironment()), ansi);
    QCOMPARE(wineOemCodePage(wineLocaleInputFromEnvironment()), oem);
}

// Every locale wine lists and every locale glibc has, with each script, named as wine names them.
void TestWineCodePage::everyLocaleAsWineHasIt()
{
    QByteArrayList names;
    for (const QByteArray& line : runProbe({QStringLiteral("locales")}, {}).split('\n'))
        names.append(line.split(' ').first());
    QFile supported(QStringLiteral("/usr/share/i18n/SUPPORTED"));
    QVERIFY(supported.open(QIODevice::ReadOnly));
    const char* modifiers[] = {"", "@latin", "@cyrillic", "@arabic", "@devanagari", "@gurmukhi", "@mongolian",
                               "@cherokee", "@tifinagh", "@tibetan", "@syriac", "@saaho", "@valencia"};
    for (const QByteArray& line : supported.readAll().split('\n')) {
        const QByteArray posix = line.split(' ').first().split('@').first();
        for (const char* modifier : modifiers)
            names.append(wineLocaleName(posix + modifier));
    }
    names.removeAll(QByteArray());
    const QByteArray answers = runProbe({QStringLiteral("lookup")}, {}, names.join('\n') + '\n');
    int compared = 0;
    for (const QByteArray& line : answers.split('\n')) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() != 4)
            continue;
        const LocaleCodePages wine =
            expectedCodePages(fields[1].toUInt(nullptr, 16), fields[2].toUInt(), fields[3].toUInt());
        const LocaleCodePages here{windowsLocaleAnsiCodePage(fields[0]), windowsLocaleOemCodePage(fields[0])};
        QVERIFY2(here.ansi == wine.ansi && here.oem == wine.oem,
                 qPrintable(QStringLiteral("%1: wine gives %2 and %3, here %4 and %5")
                                .arg(QString::fromLatin1(fields[0]))
                                .arg(wine.ansi)
                                .arg(wine.oem)
                                .arg(here.ansi)
                                .arg(here.oem)));
        ++compared;
    }
    QVERIFY2(compared > 5000, qPrintable(QString::number(compared)));
}

// How each of the engine's code pages reads every byte and double byte: the same as wine, with the
// same lead bytes, except that the user-defined areas of the double-byte pages (private use
// characters) are not read here. The ANSI code pages of its files, and the OEM code pages of its
// console that wine has.
void TestWineCodePage::everyByteAsWineReadsIt()
{
    const QStringList pages = {"874", "1250", "1251", "1252", "1253", "1254", "1255", "1256", "1257", "1258",
                               "932", "936", "949", "950", "437", "720", "737", "775", "850", "852",
                               "855", "857", "860", "861", "862", "863", "864", "865", "866", "869"};
    const QByteArray table = runProbe(QStringList{QStringLiteral("decode")} + pages, {});
    int compared = 0;
    for (const QByteArray& line : table.split('\n')) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        const CodePage page = CodePage::windows(fields[0].toUInt());
        const QByteArray bytes = QByteArray::fromHex(fields[1]);
        QString wine;
        for (qsizetype i = 2; i < fields.size() && fields[i] != "-"; ++i)
            wine += QChar(char16_t(fields[i].toUInt(nullptr, 16)));
        if (isLeadByte(page, static_cast<unsigned char>(bytes[0])) != (bytes.size() == 2))
            QFAIL(qPrintable(QStringLiteral("%1 %2: wine's lead bytes differ").arg(QString::fromLatin1(fields[0]),
                                                                                  QString::fromLatin1(fields[1]))));
        const QString here = decodeCodePage(bytes, page);
        const bool privateUse = wine.size() == 1 && wine[0].category() == QChar::Other_PrivateUse;
        const bool undefinedHere = here.contains(QChar(0xFFFD));
        if (wine.isEmpty() ? !undefinedHere : (here != wine && !(privateUse && undefinedHere)))
            QFAIL(qPrintable(QStringLiteral("%1 %2: wine reads [%3], here [%4]")
                                 .arg(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]), wine, here)));
        ++compared;
    }
    QVERIFY2(compared > 100000, qPrintable(QString::number(compared)));
}

QTEST_GUILESS_MAIN(TestWineCodePage)
#include "tst_winecodepage.moc"
