// The log viewer's summary line and the reading of the log file, on the log's raw bytes.
#include "commandline/headlessrunlog.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/logfile.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/summary/logsummary.h"
#include "logview/core/summary/summaryfromend.h"
#include "logview/core/summary/summarygrowth.h"
#include "support/viewlogreading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CodePage)

class TestLogSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusLine_data();
    void statusLine();
    void statusLineInTheLogCodePage_data();
    void statusLineInTheLogCodePage();
    void summaryReadsWhatViewLogShows_data();
    void summaryReadsWhatViewLogShows();
    void runReadsTheLogAsViewLog_data();
    void runReadsTheLogAsViewLog();
};

namespace {
const QString kNo = QStringLiteral("Time Taken: Unknown       Documentation Completed?: No");
const QString kUnknownYes = QStringLiteral("Time Taken: Unknown       Documentation Completed?: Yes");
QString yes(const QString& time)
{
    return QStringLiteral("Time Taken: ") + time + QStringLiteral("       Documentation Completed?: Yes");
}
} // namespace

void TestLogSummary::statusLine_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("status");

    QTest::newRow("completed") << QByteArray("Varnel 10.2\r\nDocumentation of project WebShop 00:04:17.\r\n")
                               << yes("00:04:17");
    QTest::newRow("no phrase") << QByteArray("Varnel 10.2\r\nParsing Default.aspx\r\n") << kNo;
    QTest::newRow("phrase only in lower case")
        << QByteArray("Start\r\ndocumentation of project WebShop 00:04:17.\r\n") << kNo;
    QTest::newRow("several fitting, the last wins")
        << QByteArray("Start\nDocumentation of project A 1 min.\nDocumentation of project B 2 min.\nEnd\n")
        << yes("2 min");
    QTest::newRow("time text over a line break")
        << QByteArray("Start\r\nDocumentation of project WebShop took 3\r\nminutes.\r\n") << yes("took 3\r\nminutes");
    QTest::newRow("name followed by a tab")
        << QByteArray("Start\nDocumentation of project WebShop\t00:00:05.\n") << kUnknownYes;
    QTest::newRow("tab after a later name, an earlier line fits")
        << QByteArray("Start\nDocumentation of project A 5 s.\nDocumentation of project B\t9 s.\n") << yes("5 s");
    QTest::newRow("name followed by a vertical tab, an earlier line fits")
        << QByteArray("Start\nDocumentation of project A 5 s.\nDocumentation of project B\x0b" "9 s.\n") << yes("5 s");
    QTest::newRow("full stop right after the name's space, an earlier line fits")
        << QByteArray("Start\nDocumentation of project A 5 s.\nDocumentation of project B .\n") << yes("5 s");
    QTest::newRow("two spaces after the name") << QByteArray("Start\nDocumentation of project A  5 s.\n")
                                               << yes(" 5 s");
    QTest::newRow("phrase at the very start")
        << QByteArray("Documentation of project WebShop 00:00:05.\r\n") << kUnknownYes;
    QTest::newRow("no full stop after it") << QByteArray("Start\nDocumentation of project WebShop 00:00:05\n")
                                           << kUnknownYes;
    QTest::newRow("nothing after the full stop")
        << QByteArray("Start\nDocumentation of project WebShop 00:00:05.") << kUnknownYes;
    QTest::newRow("pattern ignores case, phrase test does not")
        << QByteArray("Start\nDOCUMENTATION OF PROJECT A 7 s.\nDocumentation of project\n") << yes("7 s");
    QTest::newRow("Windows-1252 time text") << QByteArray("Start\nDocumentation of project A 5 \xB5s.\n")
                                            << yes(QStringLiteral("5 \u00B5s"));
    QTest::newRow("UTF-8 time text") << QByteArray("Start\nDocumentation of project A 5 \xC2\xB5s.\n")
                                     << yes(QStringLiteral("5 \u00B5s"));

    // Large logs: the time line must be found however far the pattern has to search back for it.
    const QByteArray engineLines = QByteArray("12:00:01 Documenting Module.vb: 42 members.\r\n").repeated(400000);
    QTest::newRow("16 MB log, time line at the start")
        << QByteArray("Start\r\nDocumentation of project Big 00:09:59.\r\n") + engineLines << yes("00:09:59");
    QTest::newRow("16 MB log, time line at the end")
        << QByteArray("Start\r\n") + engineLines + "Documentation of project Big 00:09:59.\r\nDone\r\n"
        << yes("00:09:59");
    QTest::newRow("16 MB log, phrase without a fitting line")
        << QByteArray("Documentation of project Big 00:09:59.\r\n") + engineLines << kUnknownYes;
    // The time line once, then the phrase again and again with no full stop after it: a pattern that
    // backtracks takes minutes here (its time grows with the square of the log's size).
    QTest::newRow("16 MB log, time line once, then the phrase without a full stop")
        << QByteArray("Start\r\nDocumentation of project Big 00:09:59.\r\n")
               + QByteArray("Documentation of project Big 00:10:00\r\n").repeated(420000)
        << yes("00:09:59");
    QTest::newRow("16 MB log, the phrase without a full stop, a stop on the last line")
        << QByteArray("Start\r\n") + QByteArray("Documentation of project Big 00:10:00\r\n").repeated(420000)
               + "Done.\r\n"
        << yes("00:10:00\r\nDone");
}

void TestLogSummary::statusLine()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, status);
    QCOMPARE(logStatusLine(summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), CodePage())), status);
}

// The name's white space is ECMAScript's, for the characters of the code page the engine wrote the
// log in: a later line whose name holds one is not the time line.
void TestLogSummary::statusLineInTheLogCodePage_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("line"); // after an earlier line that fits, with the time "1 s"
    QTest::addColumn<QString>("time");
    const CodePage cp1252 = CodePage::windows(1252);
    QTest::newRow("1252 plain name") << cp1252 << QByteArray("My_Shop 9 s") << "9 s";
    QTest::newRow("1252 no-break space in the name") << cp1252 << QByteArray("My\xa0Shop 9 s") << "1 s";
    QTest::newRow("1252 a letter") << cp1252 << QByteArray("M\xfcller 9 \xb5s") << QStringLiteral("9 \u00b5s");
    QTest::newRow("1251 no-break space") << CodePage::windows(1251) << QByteArray("\xcc\xe8\xf0\xa0X 9 s") << "1 s";
    QTest::newRow("UTF-8 no-break space") << CodePage::windows(65001) << QByteArray("My\xc2\xa0Shop 9 s") << "1 s";
    QTest::newRow("UTF-8 à: byte 0xA0 of a letter") << CodePage::windows(65001) << QByteArray("Voil\xc3\xa0 9 s")
                                                   << "9 s";
    QTest::newRow("UTF-8 ideographic space") << CodePage::windows(65001) << QByteArray("A\xe3\x80\x80" "B 9 s")
                                             << "1 s";
    QTest::newRow("932 ideographic space") << CodePage::windows(932) << QByteArray("A\x81\x40" "B 9 s") << "1 s";
    QTest::newRow("932 a kanji's second byte then @ is no space")
        << CodePage::windows(932) << QByteArray("\x8b\x81@ 9 s") << "9 s";
    QTest::newRow("936 ideographic space") << CodePage::windows(936) << QByteArray("A\xa1\xa1" "B 9 s") << "1 s";
    // A lead byte before a byte below 0x40 is a character of its own, as View Log shows it: the space
    // after it is the name's end.
    QTest::newRow("932 lone lead byte ends the name") << CodePage::windows(932) << QByteArray("Shop\x95 9 s") << "9 s";
    QTest::newRow("949 lone lead byte ends the name") << CodePage::windows(949) << QByteArray("Shop\xb0 9 s") << "9 s";
    QTest::newRow("950 lead byte and tab: the tab is white space")
        << CodePage::windows(950) << QByteArray("Shop\xa4\t9 s") << "1 s";
    // A phrase whose "D" is a kanji's second byte is no phrase.
    const QByteArray afterKanji = "B 9 s.\r\nx\x83" "Documentation of project C 7 s";
    QTest::newRow("932 phrase inside a character") << CodePage::windows(932) << afterKanji << "9 s";
    QTest::newRow("1252 the same bytes, a phrase") << CodePage::windows(1252) << afterKanji << "7 s";
    QTest::newRow("932 undefined pair is one character") << CodePage::windows(932) << QByteArray("Shop\x85\x40 9 s")
                                                          << "9 s";
}

void TestLogSummary::statusLineInTheLogCodePage()
{
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, line);
    QFETCH(QString, time);
    const QByteArray log = "Start\r\nDocumentation of project A 1 s.\r\nDocumentation of project " + line + ".\r\n";
    QCOMPARE(logStatusLine(summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), codePage)), yes(time));
}

// View Log reads a log as UTF-8 when the whole log is valid UTF-8, else in the engine's code page;
// the summary reads the same characters: the status line of the window (from the scan's reading),
// of the window following the log, and of varnel --run (the engine's code page from the locale
// wine is given), and the summary of the whole log.
void TestLogSummary::summaryReadsWhatViewLogShows_data()
{
    QTest::addColumn<QByteArray>("locale"); // LC_ALL, which gives a Windows engine its code page
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("status");
    const CodePage cp1252 = CodePage::windows(1252);
    const CodePage cp932 = CodePage::windows(932);
    // In 1252 the second byte of "à" is a no-break space, which would end the name before its space.
    QTest::newRow("UTF-8 log, 1252 engine: Voilà")
        << QByteArray("fr_FR.UTF-8") << cp1252 << QByteArray("Start\r\nDocumentation of project Voil\xc3\xa0 00:04:17.\r\n")
        << yes("00:04:17");
    QTest::newRow("UTF-8 log, 1252 engine: time text in French")
        << QByteArray("fr_FR.UTF-8") << cp1252
        << QByteArray("Start\r\nDocumentation of project Caf\xc3\xa9 4 min 17 s \xc3\xa9" "coul\xc3\xa9" "es.\r\n")
        << yes(QStringLiteral("4 min 17 s \u00e9coul\u00e9es"));
    // In 932 "ぁ" and "@" read as a kanji and the ideographic space (81 40), which would end the name.
    QTest::newRow("UTF-8 log, 932 engine: ぁ@ in the name")
        << QByteArray("ja_JP.UTF-8") << cp932
        << QByteArray("Start\r\nDocumentation of project \xe3\x81\x81@Shop 4\xe5\x88\x86 17\xe7\xa7\x92.\r\n")
        << yes(QStringLiteral("4\u5206 17\u79d2"));
    QTest::newRow("UTF-8 log, 932 engine: Japanese name and time")
        << QByteArray("ja_JP.UTF-8") << cp932
        << QByteArray("Start\r\nDocumentation of project \xe3\x82\xb7\xe3\x83\xa7\xe3\x83\x83\xe3\x83\x97 "
                      "4\xe5\x88\x86.\r\n")
        << yes(QStringLiteral("4\u5206"));
    // Not UTF-8 (the "é" of "Café" is one byte): read in the code page, the time text too, even where
    // its own bytes would be UTF-8.
    QTest::newRow("1252 log, 1252 engine: time text of bytes that are UTF-8 too")
        << QByteArray("fr_FR.UTF-8") << cp1252 << QByteArray("Caf\xe9\r\nDocumentation of project Shop 4 min \xc3\xa9.\r\n")
        << yes(QStringLiteral("4 min \u00c3\u00a9"));
    QTest::newRow("932 log, 932 engine: Japanese name and time")
        << QByteArray("ja_JP.UTF-8") << cp932
        << QByteArray("Start\r\nDocumentation of project \x83\x56\x83\x87\x83\x62\x83\x76 "
                      "\x82\x53\x95\xaa\x82\x50\x82\x56\x95\x62.\r\n")
        << yes(QStringLiteral("\uff14\u5206\uff11\uff17\u79d2"));
    QTest::newRow("932 log, 932 engine: ideographic space ends the name")
        << QByteArray("ja_JP.UTF-8") << cp932 << QByteArray("Start\r\nDocumentation of project A\x81\x40" "B 9 s.\r\n")
        << kUnknownYes;
}

void TestLogSummary::summaryReadsWhatViewLogShows()
{
    QFETCH(QByteArray, locale);
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, log);
    QFETCH(QString, status);
    QCOMPARE(logStatusLine(summariseAsViewLogReads(std::string_view(log.constData(), size_t(log.size())), codePage)), status);
    // The window: the scan decides the reading, the summary reads the log with it.
    const auto source = std::make_shared<LogSource>(log);
    const LogScan scan(source, LogEncoding::codePage(codePage), false);
    QCOMPARE(logStatusLine(summariseLogSource(*source, scan.encoding())), status);
    // A large log's window, its scan off the window's thread: the same, decided or not yet.
    const LogScan background(source, LogEncoding::codePage(codePage), true);
    const std::atomic<bool> stop{false};
    QCOMPARE(logStatusLine(summariseScannedLog(*source, background, stop).value_or(LogSummary{})), status);
    // Following the log: it grows from its first line on, read as its grown scan reads it (a log
    // that was UTF-8 in its first line may not be once whole).
    const auto first = std::make_shared<LogSource>(log.left(7));
    const LogScan firstScan(first, LogEncoding::codePage(codePage), false);
    GrowingSummary growing = GrowingSummary::of(*first, firstScan.encoding());
    const std::shared_ptr<LogScan> grownScan = firstScan.grownTo(std::make_shared<LogSource>(log), stop);
    QVERIFY(grownScan);
    growing.grow(*source, grownScan->encoding());
    QCOMPARE(logStatusLine(growing.summary()), status);
    QCOMPARE(logStatusLine(GrowingSummary::of(*source, scan.encoding()).summary()), status);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WebShop.log"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(log);
    file.close();
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", locale);
    const RunLogSummary run = logAsViewLogReadsIt(dir.path()).summarise(path, true);
    qputenv("LC_ALL", saved);
    QCOMPARE(run.line, status);
}

void TestLogSummary::runReadsTheLogAsViewLog_data()
{
    QTest::addColumn<QString>("kind"); // missing, empty, directory (exists, cannot be read), content
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status");

    QTest::newRow("missing file") << "missing" << QByteArray() << kLogMissingStatus;
    QTest::newRow("empty file") << "file" << QByteArray() << kNoLogContentText;
    QTest::newRow("unreadable file") << "directory" << QByteArray() << kNoLogContentText;
    QTest::newRow("log") << "file" << QByteArray("Start\r\nDocumentation of project W 12 s.\r\n") << yes("12 s");
    QTest::newRow("log without the phrase") << "file" << QByteArray("Start\r\n") << kNo;
}

// varnel --run prints the line View Log shows, from the same reading of the log.
void TestLogSummary::runReadsTheLogAsViewLog()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WebShop.log"));
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("WebShop.log")));
    } else if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    const RunLogSummary summary = logAsViewLogReadsIt(dir.path()).summarise(path, true);
    QCOMPARE(summary.line, status);
    QCOMPARE(summary.completed, status.endsWith(QLatin1String("Yes")));
    QCOMPARE(logAsViewLogReadsIt(dir.path()).summarise(path, false).line, kLogMissingStatus);
    QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
}

QTEST_GUILESS_MAIN(TestLogSummary)
#include "tst_logsummary.moc"
