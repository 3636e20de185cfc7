// The job file writer: exact bytes against golden files, and the atomic save.
#include "jobfile/jobfilename.h"
#include "jobfile/jobfilewriter.h"
#include "text/ansitext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
QByteArray golden(const QString& name)
{
    QFile file(QStringLiteral(VARNEL_TEST_DATA "/jobfiles/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file %s", qPrintable(name));
    return file.readAll();
}

using Setup = std::function<void(JobSettings&)>;

void htmlHelpOn(JobSettings& job)
{
    using F = Field;
    job.setText(F::ProjectName, QStringLiteral("Shop"));
    job.setText(F::ProjectRootFolderName, QStringLiteral("ShopRoot"));
    job.setText(F::OutputFolder, QStringLiteral("D:\\Docs\\Shop"));
    job.setText(F::MustNotHave, QStringLiteral("_vti|\\.bak$"));
    job.setChoice(F::ProjectType, 1);
    job.setFlag(F::SyntaxHighlightSourceCode, false);
    job.setFlag(F::UseLineNumbering, false);
    job.setFlag(F::ColorCodeInSourceCode, true);
    job.setFlag(F::UseXMLComments, false);
    job.setFlag(F::DisplayParentFolderName, true);
    job.setFlag(F::GuessStoredProcedureCalls, true);
    job.setFlag(F::HTMLHelpOutput, true);
    job.setText(F::HTMLHelpProg, QStringLiteral("D:\\Tools\\hhc.exe"));
    job.setChoice(F::HTMLHelpDisplayType, 1);
    job.setFlag(F::TextOutput, false);
    job.setChoice(F::DisplayMethods, 2);
}

void htmlHelpOff(JobSettings& job)
{
    using F = Field;
    job.setText(F::ProjectName, QStringLiteral("Shop"));
    job.setText(F::OutputFolder, QStringLiteral("D:\\Docs\\Shop"));
    job.setText(F::MustNotHave, QString());
    // The HTML Help settings keep their values while the output is off, but are not written.
    job.setText(F::HTMLHelpProg, QStringLiteral("D:\\Tools\\hhc.exe"));
    job.setChoice(F::HTMLHelpDisplayType, 1);
    job.setFlag(F::RTFOutput, false);
    // Neither source-code option selected is written as color coding off.
    job.setFlag(F::HyperlinkInSourceCode, false);
    job.setChoice(F::DisplayMethods, 3);
}

void folders(JobSettings& job)
{
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    job.setText(Field::OutputFolder, QStringLiteral("C:\\Out"));
    job.setList(Field::InputFolder, {QStringLiteral("C:\\Src\\Web"), QString(), QStringLiteral("C:\\Src\\Web"),
                                     QStringLiteral("\\\\server\\share\\lib")});
    job.setList(Field::ComponentPath, {QStringLiteral("C:\\Bin")});
}

void databases(JobSettings& job)
{
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    DatabaseList& list = job.databases();
    list.AddDatabase(QString(), QStringLiteral("SQL Server"), QStringLiteral("Server=nameless"));
    list.AddDatabase(QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("Server=.;Database=Shop"));
    list.AddDatabase(QStringLiteral("Archive"), QStringLiteral("Microsoft Access"), QString());
    list.AddDatabase(QString(), QStringLiteral("Microsoft Access"), QStringLiteral("c:\\x.mdb"));
    list.AddDatabase(QStringLiteral("Logs"), QString(), QStringLiteral("Data Source=x = y"));
}
} // namespace

Q_DECLARE_METATYPE(Setup)

class TestJobFileWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesExactBytes_data();
    void writesExactBytes();
    void unnamedDatabasesOnlyWriteNoDatabaseLines();
    void writerRemovesNothingFromTheName();
    void saveWritesTheFileInTheWorkingFolder_data();
    void saveWritesTheFileInTheWorkingFolder();
    void saveReplacesAnExistingFileWithoutAsking();
    void saveRefusesNamesOutsideTheWorkingFolder_data();
    void saveRefusesNamesOutsideTheWorkingFolder();

private:
    AppInfo info_ = InitialiseSettings();
};

void TestJobFileWriter::writesExactBytes_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("goldenFile");
    QTest::newRow("defaults") << Setup([](JobSettings&) {}) << "defaults.ini";
    QTest::newRow("HTML Help on") << Setup(htmlHelpOn) << "htmlhelp-on.ini";
    QTest::newRow("HTML Help off") << Setup(htmlHelpOff) << "htmlhelp-off.ini";
    QTest::newRow("folder lists") << Setup(folders) << "folders.ini";
    QTest::newRow("databases") << Setup(databases) << "databases.ini";
}

void TestJobFileWriter::writesExactBytes()
{
    QFETCH(Setup, setup);
    QFETCH(QString, goldenFile);
    JobSettings job;
    setup(job);
    QCOMPARE(encodeAnsiText(BuildJobFileText(job, info_)), golden(goldenFile));
}

void TestJobFileWriter::unnamedDatabasesOnlyWriteNoDatabaseLines()
{
    JobSettings job;
    job.databases().AddDatabase(QString(), QStringLiteral("SQL Server"), QStringLiteral("Server=."));
    QCOMPARE(encodeAnsiText(BuildJobFileText(job, info_)), golden(QStringLiteral("defaults.ini")));
}

void TestJobFileWriter::writerRemovesNothingFromTheName()
{
    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("My Shop "));
    QVERIFY(BuildJobFileText(job, info_).contains(QStringLiteral("\r\n[ProjectName] = My Shop \r\n")));
}

void TestJobFileWriter::saveWritesTheFileInTheWorkingFolder_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Shop" << "Shop.ini";
    QTest::newRow("empty name gives .ini") << "" << ".ini";
    QTest::newRow("spaces kept") << "My Shop" << "My Shop.ini";
    QTest::newRow("non-ASCII") << QStringLiteral("Gr\u00f6\u00dfe") << QStringLiteral("Gr\u00f6\u00dfe.ini");
}

void TestJobFileWriter::saveWritesTheFileInTheWorkingFolder()
{
    QFETCH(QString, projectName);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    JobSettings job;
    job.setText(Field::ProjectName, projectName);

    const JobFileOutcome outcome = SaveJobFile(job, info_);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QFile file(dir.filePath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), encodeAnsiText(BuildJobFileText(job, info_)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
}

void TestJobFileWriter::saveReplacesAnExistingFileWithoutAsking()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile old(dir.filePath(QStringLiteral("Shop.ini")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();

    JobSettings job;
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    QVERIFY(SaveJobFile(job, info_).ok);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), encodeAnsiText(BuildJobFileText(job, info_)));
}

void TestJobFileWriter::saveRefusesNamesOutsideTheWorkingFolder_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::newRow("slash") << "sub/Shop";
    QTest::newRow("backslash") << "..\\Shop";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("leading slash") << "/tmp/Shop";
}

void TestJobFileWriter::saveRefusesNamesOutsideTheWorkingFolder()
{
    QFETCH(QString, projectName);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString work = dir.filePath(QStringLiteral("sub"));
    QVERIFY(QDir::setCurrent(work));
    JobSettings job;
    job.setText(Field::ProjectName, projectName);

    const JobFileOutcome outcome = SaveJobFile(job, info_);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.error.contains(projectName), qPrintable(outcome.error));
    QCOMPARE(outcome.error, jobFileNameProblem(projectName));
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(work).entryList(filter), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(filter), QStringList{QStringLiteral("sub")});
}

QTEST_GUILESS_MAIN(TestJobFileWriter)
#include "tst_jobfilewriter.moc"
