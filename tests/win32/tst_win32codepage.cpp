// Code pages with Windows' own converters, run under wine: nothing written as "?" or as a look-alike
// (WideCharToMultiByte's silent best fit), the same bytes as the Linux build writes for the same
// text, and project names Windows cannot use refused before the file system is asked.
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "text/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

Q_DECLARE_METATYPE(CodePage)

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestWin32CodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodes_data();
    void encodes();
    void decodes_data();
    void decodes();
    void jobFileRoundTripsInTheCodePage();
    void namesWindowsCannotUseAreRefusedFirst_data();
    void namesWindowsCannotUseAreRefusedFirst();
};

void TestWin32CodePage::encodes_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // expected when it can be written
    QTest::addColumn<int>("unwritable");   // else the index of the first character it cannot hold
    const CodePage cp1252 = CodePage::windows(1252);
    QTest::newRow("1252 Müller") << cp1252 << QStringLiteral("M\u00fcller") << QByteArray("M\xfcller") << -1;
    QTest::newRow("1252 no best fit: Łódź is not Lodz") << cp1252 << QStringLiteral("\u0141\u00f3d\u017a")
                                                        << QByteArray() << 0;
    QTest::newRow("1252 no best fit: ∞ is not 8") << cp1252 << QStringLiteral("a\u221e") << QByteArray() << 1;
    QTest::newRow("1252 no default character") << cp1252 << QStringLiteral("/srv/\u041c\u0438\u0440") << QByteArray()
                                               << 5;
    QTest::newRow("1252 C1 control") << cp1252 << QStringLiteral("a\u0081") << QByteArray("a\x81") << -1;
    QTest::newRow("1250 Łódź") << CodePage::windows(1250) << QStringLiteral("\u0141\u00f3d\u017a")
                               << QByteArray("\xa3\xf3" "d\x9f") << -1;
    QTest::newRow("1251 Мир") << CodePage::windows(1251) << QStringLiteral("\u041c\u0438\u0440")
                              << QByteArray("\xcc\xe8\xf0") << -1;
    QTest::newRow("932 Japanese") << CodePage::windows(932) << QStringLiteral("\u65e5\u672c 1")
                                  << QByteArray("\x93\xfa\x96\x7b 1") << -1;
    QTest::newRow("932 no umlaut") << CodePage::windows(932) << QStringLiteral("M\u00fcller") << QByteArray() << 1;
    QTest::newRow("936 Chinese") << CodePage::windows(936) << QStringLiteral("\u4e2d\u6587")
                                 << QByteArray("\xd6\xd0\xce\xc4") << -1;
    QTest::newRow("UTF-8") << CodePage::windows(65001) << QStringLiteral("\u041c\U0001F600")
                           << QByteArray("\xd0\x9c\xf0\x9f\x98\x80") << -1;
    QTest::newRow("UTF-8 lone surrogate") << CodePage::windows(65001) << QString(QChar(0xd800)) << QByteArray() << 0;
}

void TestWin32CodePage::encodes()
{
    QFETCH(CodePage, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, unwritable);
    const EncodedText encoded = encodeText(text, codePage);
    QCOMPARE(encoded.unwritable, qsizetype(unwritable));
    QCOMPARE(encoded.bytes, bytes);
}

void TestWin32CodePage::decodes_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1252 file") << CodePage::windows(1252) << QByteArray("M\xfcller") << QStringLiteral("M\u00fcller");
    QTest::newRow("UTF-8 file written by hand on Linux") << CodePage::windows(1252) << QByteArray("M\xc3\xbcller")
                                                         << QStringLiteral("M\u00fcller");
    QTest::newRow("1251 file") << CodePage::windows(1251) << QByteArray("\xcc\xe8\xf0")
                               << QStringLiteral("\u041c\u0438\u0440");
    QTest::newRow("932 file") << CodePage::windows(932) << QByteArray("\x93\xfa\x96\x7b")
                              << QStringLiteral("\u65e5\u672c");
}

void TestWin32CodePage::decodes()
{
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeText(bytes, codePage), text);
}

void TestWin32CodePage::jobFileRoundTripsInTheCodePage()
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setList(Field::InputFolder, {QStringLiteral("C:\\\u0141\u00f3d\u017a")});
    const JobFileOutcome saved = SaveJobFile(job, InitialiseSettings(), CodePage::windows(1250));
    const QByteArray bytes = readAll(work.filePath(QStringLiteral("Shop.ini")));
    JobSettings back;
    back.ResetJob();
    const bool loaded = LoadJobFile(back, work.filePath(QStringLiteral("Shop.ini")), work.path(),
                                    CodePage::windows(1250)).ok;
    const JobFileOutcome refused = SaveJobFile(job, InitialiseSettings(), CodePage::windows(1252));
    QDir::setCurrent(previous);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QVERIFY2(bytes.contains("[InputFolder] = C:\\\xa3\xf3" "d\x9f\r\n"), bytes.constData());
    QVERIFY(loaded);
    QCOMPARE(back.list(Field::InputFolder), job.list(Field::InputFolder));
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains(QStringLiteral("holds the character \"\u0141\" (U+0141)")), qPrintable(refused.error));
    QCOMPARE(readAll(work.filePath(QStringLiteral("Shop.ini"))), bytes);
}

// Before, such a name reached QSaveFile, whose message named no reason the user could act on, and
// "CON.ini" would have been the console.
void TestWin32CodePage::namesWindowsCannotUseAreRefusedFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Bad:Name?") << "Bad:Name?" << "Windows does not allow the character \":\" in a file name";
    QTest::newRow("CON") << "CON" << "Windows keeps the name \"CON.ini\" for the device CON";
    QTest::newRow("lpt1.old") << "lpt1.old" << "Windows keeps the name \"lpt1.old.ini\" for the device LPT1";
}

void TestWin32CodePage::namesWindowsCannotUseAreRefusedFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    JobSettings job;
    job.setText(Field::ProjectName, name);
    const JobFileOutcome outcome = SaveJobFile(job, InitialiseSettings(), systemCodePage());
    QDir::setCurrent(previous);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.error.contains(reason), qPrintable(outcome.error));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Under wine, QTest's own output to standard output goes to the debugger channel: the results go
// to a file that is then printed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    QTemporaryDir results;
    const bool toFile = !arguments.contains(QStringLiteral("-o"));
    if (toFile)
        arguments << QStringLiteral("-o") << results.filePath(QStringLiteral("results.txt")) + QStringLiteral(",txt");
    TestWin32CodePage test;
    const int status = QTest::qExec(&test, arguments);
    if (toFile)
        std::fputs(readAll(results.filePath(QStringLiteral("results.txt"))).constData(), stdout);
    return status;
}

#include "tst_win32codepage.moc"
