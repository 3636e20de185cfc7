// Code pages with Windows' own converters, run under wine: nothing written as "?" or as a look-alike
// (WideCharToMultiByte's silent best fit), the same bytes as the Linux build writes for the same
// text, and project names Windows cannot use refused before the file system is asked. The refusals
// in Windows' words: what to do about a character names a language for non-Unicode programs, and a
// name is refused without the Linux build's reason that the engine is a Windows program.
#include "winetest.h"
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "support/codepagecases.h"
#include "support/refusalcases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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
    void refusesCharactersTheCodePageCannotHold_data();
    void refusesCharactersTheCodePageCannotHold();
};

void TestWin32CodePage::encodes_data()
{
    addEncodingCases();
}

void TestWin32CodePage::encodes()
{
    checkEncodingCase();
}

void TestWin32CodePage::decodes_data()
{
    addDecodingCases();
}

void TestWin32CodePage::decodes()
{
    checkDecodingCase();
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
    QCOMPARE(outcome.error, QStringLiteral("The project name \"%1\" cannot be used for a job file: %2.").arg(name, reason));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestWin32CodePage::refusesCharactersTheCodePageCannotHold_data()
{
    addEncodingRefusalCases();
}

void TestWin32CodePage::refusesCharactersTheCodePageCannotHold()
{
    QFETCH(CodePage, codePage);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, error);
    JobSettings job;
    setRefusalCase(job, setting, value);
    QCOMPARE(EncodeJobFile(job, InitialiseSettings(), codePage).problem, error);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TestWin32CodePage test;
    return execUnderWine(test, app.arguments());
}

#include "tst_win32codepage.moc"
