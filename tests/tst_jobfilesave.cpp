// The Save command: the overwrite question, refused names, and writes that fail.
#include "support/filebytes.h"
#include "app/mainform.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/savejobcommand.h"
#include "text/ansitext.h"
#include "support/mainwindowharness.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
const QByteArray kOldBytes = "#old job file\r\n[ProjectName] = Shop\r\n";

#ifdef Q_OS_UNIX
// Lets no file grow beyond `bytes` while it lives: a write past that fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};
#endif
} // namespace

class TestJobFileSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void asksBeforeReplacing_data();
    void asksBeforeReplacing();
    void writesWithoutAskingWhenThereIsNoFile();
    void refusesNamesOutsideTheWorkingFolder();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void menuSaveWithEmptyNameWritesDotIni();
    void saveButtonWritesTheNameAsItStands();

private:
    JobSettings& namedJob(const QString& name)
    {
        job_.ResetJob();
        job_.setText(Field::ProjectName, name);
        return job_;
    }
    QString path(const QString& name) const { return dir_->filePath(name); }

    AppInfo info_ = InitialiseSettings();
    JobSettings job_;
    RecordingPrompter prompter_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestJobFileSave::init()
{
    prompter_ = RecordingPrompter();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void TestJobFileSave::asksBeforeReplacing_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Cancel keeps the old file") << false;
    QTest::newRow("OK replaces it") << true;
}

void TestJobFileSave::asksBeforeReplacing()
{
    QFETCH(bool, answer);
    writeBytes(path(QStringLiteral("Shop.ini")), kOldBytes);
    prompter_.answer = answer;
    const JobSettings& job = namedJob(QStringLiteral("Shop"));

    QCOMPARE(saveJobCommand(nullptr, job, info_, prompter_), answer);
    QCOMPARE(prompter_.questionTitles, QStringList{QStringLiteral("Varnel")});
    QCOMPARE(prompter_.questions,
             QStringList{QStringLiteral("Overwrite existing configuration settings file Shop.ini for this project?")});
    QCOMPARE(readBytes(path(QStringLiteral("Shop.ini"))),
             answer ? encodeAnsiText(BuildJobFileText(job, info_)) : kOldBytes);
    QVERIFY(prompter_.errors.isEmpty());
}

void TestJobFileSave::writesWithoutAskingWhenThereIsNoFile()
{
    const JobSettings& job = namedJob(QStringLiteral("Shop"));
    QVERIFY(saveJobCommand(nullptr, job, info_, prompter_));
    QVERIFY(prompter_.questions.isEmpty());
    QCOMPARE(readBytes(path(QStringLiteral("Shop.ini"))), encodeAnsiText(BuildJobFileText(job, info_)));
}

void TestJobFileSave::refusesNamesOutsideTheWorkingFolder()
{
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
    writeBytes(path(QStringLiteral("sub/Shop.ini")), kOldBytes);
    QVERIFY(!saveJobCommand(nullptr, namedJob(QStringLiteral("sub/Shop")), info_, prompter_));
    QVERIFY(prompter_.questions.isEmpty());
    QCOMPARE(prompter_.errorTitles, QStringList{QStringLiteral("Varnel")});
    QVERIFY(prompter_.errors.first().contains(QStringLiteral("\"sub/Shop\"")));
    QCOMPARE(readBytes(path(QStringLiteral("sub/Shop.ini"))), kOldBytes);
}

void TestJobFileSave::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder in the way of the file") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("disk full midway (file size limit)") << "limit";
    QTest::newRow("read-only folder") << "readonly";
#endif
}

void TestJobFileSave::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, how);
    const QString target = path(QStringLiteral("Shop.ini"));
    const JobSettings& job = namedJob(QStringLiteral("Shop"));
    bool saved = true;
    if (how == QLatin1String("folder")) {
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("Shop.ini/inner")));
        saved = saveJobCommand(nullptr, job, info_, prompter_);
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(QFileInfo::exists(path(QStringLiteral("Shop.ini/inner"))));
    }
#ifdef Q_OS_UNIX
    if (how == QLatin1String("limit")) {
        writeBytes(target, kOldBytes);
        const FileSizeLimit limit(100);
        saved = saveJobCommand(nullptr, job, info_, prompter_);
    }
    if (how == QLatin1String("readonly")) {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the other rows make the write fail for root");
        writeBytes(target, kOldBytes);
        QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner);
        saved = saveJobCommand(nullptr, job, info_, prompter_);
        QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (how != QLatin1String("folder"))
        QCOMPARE(readBytes(target), kOldBytes);
#endif
    QVERIFY(!saved);
    QCOMPARE(prompter_.errorTitles, QStringList{QStringLiteral("Varnel")});
    QVERIFY2(prompter_.errors.first().contains(QDir::toNativeSeparators(target)), qPrintable(prompter_.errors.first()));
    // No temporary file is left behind.
    const QStringList left = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList{QStringLiteral("Shop.ini")});
}

void TestJobFileSave::menuSaveWithEmptyNameWritesDotIni()
{
    MainWindowHarness window({.programFolder = dir_->path(), .prompter = &prompter_});
    QVERIFY(!window.ui().CommandSaveJob->isEnabled());
    window.ui().MenuSave->trigger();
    const QByteArray bytes = readBytes(path(QStringLiteral(".ini")));
    QVERIFY(bytes.contains("\r\n[ProjectName] = \r\n"));
    QCOMPARE(bytes, encodeAnsiText(BuildJobFileText(window.job(), window->appInfo())));
}

void TestJobFileSave::saveButtonWritesTheNameAsItStands()
{
    MainWindowHarness window({.programFolder = dir_->path(), .prompter = &prompter_});
    window.ui().TextProjectName->setText(QStringLiteral("My Shop"));
    window.ui().MenuSave->trigger();
    QVERIFY(readBytes(path(QStringLiteral("My Shop.ini"))).contains("\r\n[ProjectName] = My Shop\r\n"));

    prompter_.answer = false;
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    window->RefreshControls();
    writeBytes(path(QStringLiteral("Shop.ini")), kOldBytes);
    QVERIFY(window.ui().CommandSaveJob->isEnabled());
    QTest::mouseClick(window.ui().CommandSaveJob, Qt::LeftButton);
    QCOMPARE(prompter_.questions.size(), 1);
    QCOMPARE(readBytes(path(QStringLiteral("Shop.ini"))), kOldBytes);
}

QTEST_MAIN(TestJobFileSave)
#include "tst_jobfilesave.moc"
