// The Save command: the overwrite question, refused names, and writes that fail.
#include "support/differences.h"
#include "support/filebytes.h"
#include "app/mainform.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/joblisting.h"
#include "jobfile/savejobcommand.h"
#include "text/codepage.h"
#include "support/mainwindowharness.h"
#include "support/refusalcases.h"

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
// Put in place before a save, so a test can tell whether the save touched the file.
const QByteArray kOldBytes = "#old job file\r\n[ProjectName] = Shop\r\n";
// Where there is no engine, as here, the job file is written for a Windows engine under wine: in a
// test's C.UTF-8 locale, Windows-1252.
const CodePage kCodePage = CodePage::windows(1252);

#ifdef Q_OS_UNIX
// Lets no file grow beyond `bytes` while it lives: a write past that fails with EFBIG.
class FileSizeLimit {
public:
    // Saves the current limits, ignores SIGXFSZ so that going past the limit fails the write
    // instead of killing the test, then lowers only the soft limit, keeping the hard one.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts the saved limits back first, then the previous signal handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    // The limits as they stood before, restored on destruction.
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
    void refusesCharactersTheEngineCannotRead_data();
    void refusesCharactersTheEngineCannotRead();
    void windowNamesTheSettingAsItShowsIt_data();
    void windowNamesTheSettingAsItShowsIt();
    void dotNamesAreSavedInTheWorkingFolder_data();
    void dotNamesAreSavedInTheWorkingFolder();
    void runWritesInTheEngineCodePage_data();
    void runWritesInTheEngineCodePage();
    void runRefusesNamesWindowsCannotUse();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void menuSaveWithEmptyNameWritesDotIni();
    void saveButtonWritesTheNameAsItStands();

private:
    // Each call resets the shared job_ and sets only its name, dropping changes from earlier
    // calls; the reference stays valid for the test.
    JobSettings& namedJob(const QString& name)
    {
        job_.ResetJob();
        job_.setText(Field::ProjectName, name);
        return job_;
    }
    QString path(const QString& name) const { return dir_->filePath(name); }

    AppInfo info_ = InitialiseSettings();
    JobSettings job_;
    // Records each question, error and title, and gives `answer` to every question.
    RecordingPrompter prompter_;
    // A pointer, so that init can replace the folder with a fresh one before each test; the old
    // folder goes with the old object.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test calls init before each test function and each data row. The tests expect Save's file in
// dir_, so the working folder is set to it.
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

// The existing Shop.ini makes Save ask; the prompter's answer decides whether it is replaced.
void TestJobFileSave::asksBeforeReplacing()
{
    QFETCH(bool, answer);
    writeBytes(path(QStringLiteral("Shop.ini")), kOldBytes);
    prompter_.answer = answer;
    const JobSettings& job = namedJob(QStringLiteral("Shop"));

    // saveJobCommand returns true only when it wrote the file, so Cancel gives false.
    QCOMPARE(saveJobCommand(nullptr, job, info_, kCodePage, prompter_), answer);
    QCOMPARE(prompter_.questionTitles, QStringList{QStringLiteral("Varnel")});
    QCOMPARE(prompter_.questions,
             QStringList{QStringLiteral("Overwrite existing configuration settings file Shop.ini for this project?")});
    // OK writes exactly the writer's output for the job; Cancel leaves the old bytes.
    COMPARE_LINES(readBytes(path(QStringLiteral("Shop.ini"))),
             answer ? encodeText(BuildJobFileText(job, info_), kCodePage).bytes : kOldBytes);
    QVERIFY(prompter_.errors.isEmpty());
}

// With no file to replace, Save writes straight away and asks nothing.
void TestJobFileSave::writesWithoutAskingWhenThereIsNoFile()
{
    const JobSettings& job = namedJob(QStringLiteral("Shop"));
    QVERIFY(saveJobCommand(nullptr, job, info_, kCodePage, prompter_));
    QVERIFY(prompter_.questions.isEmpty());
    COMPARE_LINES(readBytes(path(QStringLiteral("Shop.ini"))), encodeText(BuildJobFileText(job, info_), kCodePage).bytes);
}

// A name holding a folder part is refused before any question, with the name quoted in the error,
// and the file in "sub" stays as it was.
void TestJobFileSave::refusesNamesOutsideTheWorkingFolder()
{
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
    writeBytes(path(QStringLiteral("sub/Shop.ini")), kOldBytes);
    QVERIFY(!saveJobCommand(nullptr, namedJob(QStringLiteral("sub/Shop")), info_, kCodePage, prompter_));
    QVERIFY(prompter_.questions.isEmpty());
    QCOMPARE(prompter_.errorTitles, QStringList{QStringLiteral("Varnel")});
    QVERIFY(prompter_.errors.first().contains(QStringLiteral("\"sub/Shop\"")));
    QCOMPARE(readBytes(path(QStringLiteral("sub/Shop.ini"))), kOldBytes);
}

void TestJobFileSave::failedWriteKeepsTheOldFile_data()
{
    // `how` picks the way the write is made to fail; the last two exist only on Unix.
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
        // A folder named Shop.ini, with a subfolder in it, stands where the file would go.
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("Shop.ini/inner")));
        saved = saveJobCommand(nullptr, job, info_, kCodePage, prompter_);
        // The folder and its content survive the failed save.
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(QFileInfo::exists(path(QStringLiteral("Shop.ini/inner"))));
    }
#ifdef Q_OS_UNIX
    if (how == QLatin1String("limit")) {
        writeBytes(target, kOldBytes);
        // The row's name calls this a disk full midway; the limit lasts only for this save.
        const FileSizeLimit limit(100);
        saved = saveJobCommand(nullptr, job, info_, kCodePage, prompter_);
    }
    if (how == QLatin1String("readonly")) {
        // Root ignores the folder's permissions, so this row would not fail for it.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the other rows make the write fail for root");
        writeBytes(target, kOldBytes);
        // Without write permission on the folder nothing can be made or replaced in it; the
        // permission is given back at once so later checks and the folder's removal work.
        QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner);
        saved = saveJobCommand(nullptr, job, info_, kCodePage, prompter_);
        QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // In the folder row the target is a directory, so its bytes cannot be compared.
    if (how != QLatin1String("folder"))
        QCOMPARE(readBytes(target), kOldBytes);
#endif
    QVERIFY(!saved);
    QCOMPARE(prompter_.errorTitles, QStringList{QStringLiteral("Varnel")});
    // The error names the target path in native separators.
    QVERIFY2(prompter_.errors.first().contains(QDir::toNativeSeparators(target)), qPrintable(prompter_.errors.first()));
    // No temporary file is left behind.
    const QStringList left = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList{QStringLiteral("Shop.ini")});
}

// Nothing is written that the engine would read as another character: Save refuses, before asking
// anything, names the setting and the character, and the old file stays.
void TestJobFileSave::refusesCharactersTheEngineCannotRead_data()
{
    // Rows come from a shared helper: code page, setting, value and the exact expected error.
    addEncodingRefusalCases();
}

// Shop.ini already exists, yet no question comes: the refusal comes before the overwrite question.
void TestJobFileSave::refusesCharactersTheEngineCannotRead()
{
    QFETCH(CodePage, codePage);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, error);
    writeBytes(path(QStringLiteral("Shop.ini")), kOldBytes);
    JobSettings job;
    // Fills in a job with only the row's setting given the row's value.
    setRefusalCase(job, setting, value);

    QVERIFY(!saveJobCommand(nullptr, job, info_, codePage, prompter_));
    COMPARE_LISTS(prompter_.questions, QStringList{});
    QCOMPARE(prompter_.errors, QStringList{error});
    QCOMPARE(readBytes(path(QStringLiteral("Shop.ini"))), kOldBytes);
}

// In the window a refusal names the setting by the caption the window shows for it; the command line
// names it by its job-file key (refusesCharactersTheEngineCannotRead). Here, as in any test, the
// engine's code page is Windows-1252.
void TestJobFileSave::windowNamesTheSettingAsItShowsIt_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    // For a match the message must start with `named` followed by " holds ", and end with
    // `ending`.
    QTest::addColumn<QString>("named");  // the message's start, up to " holds "
    QTest::addColumn<QString>("ending"); // and its end
    const QString cyrillic = QStringLiteral("Мир");
    QTest::newRow("Input Folders") << "InputFolder" << QStringLiteral("/srv/") + cyrillic
                                   << QStringLiteral("The setting \"Input Folders\" (\"/srv/%1\")").arg(cyrillic)
                                   << wayForward("Rename the folder", "ru_RU", "Russian");
    QTest::newRow("Project Name") << "ProjectName" << cyrillic << QStringLiteral("The setting \"Project Name\"")
                                  << wayForward("Change the setting", "ru_RU", "Russian");
    QTest::newRow("Output Folder") << "OutputFolder" << QStringLiteral("/srv/Łódź")
                                   << QStringLiteral("The setting \"Output Folder\"")
                                   << wayForward("Rename the folder", "pl_PL", "Polish");
    QTest::newRow("Root Folder") << "ProjectRootFolderName" << QStringLiteral("Κα")
                                 << QStringLiteral("The setting \"Root Folder\"")
                                 << wayForward("Change the setting", "el_GR", "Greek");
    QTest::newRow("Ignore String") << "MustNotHave" << QStringLiteral("א")
                                   << QStringLiteral("The setting \"Ignore String\"")
                                   << wayForward("Change the setting", "he_IL", "Hebrew");
    QTest::newRow("Connection String") << "DSN" << cyrillic
                                       << QStringLiteral("The setting \"Connection String\" (\"Orders\")")
                                       << wayForward("Change the setting", "ru_RU", "Russian");
    // A line break is shown in the message as U+21B5, and this row's ending differs from the
    // others.
    QTest::newRow("Component Folders: a line break") << "ComponentPath" << QStringLiteral("/srv/a\nb")
                                                     << QStringLiteral("The setting \"Component Folders\" (\"/srv/a\u21b5b\")")
                                                     << QStringLiteral("The job was not saved; the job file was left as it was.");
}

void TestJobFileSave::windowNamesTheSettingAsItShowsIt()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, named);
    QFETCH(QString, ending);
    // A window whose program folder is the test's temporary folder, with errors going to the
    // recording prompter.
    MainWindowHarness window({.programFolder = dir_->path(), .prompter = &prompter_});
    JobSettings& job = window.job();
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    // The DSN value goes into the connection string of a database named Orders; the message quotes
    // that name.
    if (setting == QLatin1String("DSN"))
        job.databases().AddDatabase(QStringLiteral("Orders"), QStringLiteral("SQL Server"), value);
    // Finds the field whose job-file key is the row's setting: a folder list gets the value as its
    // only item, any other field takes it as text.
    for (const FieldInfo& info : allFields()) {
        if (setting != QLatin1String(info.key))
            continue;
        if (info.kind == FieldKind::FolderList)
            job.setList(info.field, {value});
        else
            job.setText(info.field, value);
    }
    // Saves through the window, as its Save does.
    window->SaveJob();

    QCOMPARE(prompter_.errors.size(), 1);
    const QString error = prompter_.errors.first();
    QVERIFY2(error.startsWith(named + QStringLiteral(" holds ")) && error.endsWith(ending), qPrintable(error));
    // The refusal left no file at all, hidden ones included.
    COMPARE_LISTS(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// "." and ".." name their job files "..ini" and "...ini" in the working folder, which Load lists.
void TestJobFileSave::dotNamesAreSavedInTheWorkingFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
}

// A subfolder serves as the working folder, so that a file wrongly placed by "." or ".." would
// appear in its parent.
void TestJobFileSave::dotNamesAreSavedInTheWorkingFolder()
{
    QFETCH(QString, name);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("work")));
    const QString work = dir_->filePath(QStringLiteral("work"));
    QVERIFY(QDir::setCurrent(work));
    MainWindowHarness window({.programFolder = work, .prompter = &prompter_});
    window.ui().TextProjectName->setText(name);
    // RunJob saves the job file and starts the engine.
    window->RunJob();

    COMPARE_LISTS(prompter_.errors, QStringList{});
    const QString file = name + QStringLiteral(".ini");
    QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("work")});
    // The ProjectName line holds the name as typed.
    QVERIFY(readBytes(QDir(work).filePath(file)).contains("\r\n[ProjectName] = " + name.toUtf8() + "\r\n"));
    QCOMPARE(window.console.started.size(), 1);
    // The engine is started once, with "--c=" and the file name only.
    QCOMPARE(window.console.started.first().arguments, QStringList{QStringLiteral("--c=") + file});
    // The file is listed, with the name as its row.
    const QList<ListedJob> listed = jobFilesIn(work);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().row, name);
}

// Run writes the job file in the code page of the engine in the program folder: for a Windows engine
// (or none yet), the one wine gives it for the locale; for a native engine, the locale's own.
void TestJobFileSave::runWritesInTheEngineCodePage_data()
{
    QTest::addColumn<QByteArray>("engine"); // the start of Varnel.exe; empty: no engine
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("written"); // the folder's line; empty: refused
    // The explicit length keeps the NUL byte in these four bytes.
    const QByteArray windows = QByteArray("MZ\x90\0", 4);
    QTest::newRow("Windows engine, C.UTF-8: Windows-1252 refuses") << windows << QByteArray("C.UTF-8") << QByteArray();
    QTest::newRow("no engine yet, C.UTF-8: Windows-1252 refuses") << QByteArray() << QByteArray("C.UTF-8")
                                                                  << QByteArray();
    QTest::newRow("Windows engine, Russian locale: Windows-1251")
        << windows << QByteArray("ru_RU.UTF-8") << QByteArray("[InputFolder] = /srv/\xcc\xe8\xf0\r\n");
    QTest::newRow("native engine, C.UTF-8: UTF-8") << QByteArray("#!/bin/sh\n") << QByteArray("C.UTF-8")
                                                   << QByteArray("[InputFolder] = /srv/\xd0\x9c\xd0\xb8\xd1\x80\r\n");
}

void TestJobFileSave::runWritesInTheEngineCodePage()
{
    QFETCH(QByteArray, engine);
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, written);
    // LC_ALL is restored right after RunJob and before any check, so a failing check, which
    // returns early, cannot leave the locale changed for later tests.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", lcAll);
    MainWindowHarness window({.working = WorkingFolder::OwnFolder, .prompter = &prompter_});
    // An empty `engine` leaves no Varnel.exe in the program folder.
    if (!engine.isEmpty())
        writeBytes(window.folders().programFile(QStringLiteral("Varnel.exe")), engine);
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    // Cyrillic letters, which the refusing rows expect Windows-1252 not to hold.
    window.job().setList(Field::InputFolder, {QStringLiteral("/srv/\u041c\u0438\u0440")});
    window->RunJob();
    qputenv("LC_ALL", saved);

    // The refused rows expect nothing written.
    const QByteArray file = readBytes(window.folders().workFile(QStringLiteral("Shop.ini")));
    if (written.isEmpty()) {
        QCOMPARE(prompter_.errors.size(), 1);
        // The error names the first character the code page cannot hold, with its code point.
        QVERIFY2(prompter_.errors.first().contains(QStringLiteral("holds the character \"\u041c\" (U+041C)")),
                 qPrintable(prompter_.errors.first()));
        QCOMPARE(file, QByteArray());
        QCOMPARE(window.console.started.size(), 0);
        return;
    }
    COMPARE_LISTS(prompter_.errors, QStringList{});
    QVERIFY2(file.contains(written), file.constData());
    QCOMPARE(window.console.started.size(), 1);
}

// A name Windows cannot use stops Run before anything is written or started.
void TestJobFileSave::runRefusesNamesWindowsCannotUse()
{
    MainWindowHarness window({.working = WorkingFolder::OwnFolder, .prompter = &prompter_});
    // One name holds a character Windows forbids, the other is a device name Windows keeps; each
    // is run in turn.
    for (const QString& name : {QStringLiteral("Bad:Name?"), QStringLiteral("aux")}) {
        window.ui().TextProjectName->setText(name);
        window->RunJob();
    }
    QCOMPARE(prompter_.errors.size(), 2);
    QVERIFY2(prompter_.errors[0].contains(QStringLiteral("Windows does not allow the character \":\"")),
             qPrintable(prompter_.errors[0]));
    QVERIFY2(prompter_.errors[1].contains(QStringLiteral("Windows keeps the name \"aux.ini\" for the device AUX")),
             qPrintable(prompter_.errors[1]));
    COMPARE_LISTS(prompter_.questions, QStringList{});
    QCOMPARE(window.console.started.size(), 0);
    // Neither run wrote anything into the working folder.
    COMPARE_LISTS(QDir(window.folders().work()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// With an empty name the Save button is disabled, but the menu's Save still writes a file named
// ".ini".
void TestJobFileSave::menuSaveWithEmptyNameWritesDotIni()
{
    MainWindowHarness window({.programFolder = dir_->path(), .prompter = &prompter_});
    QVERIFY(!window.ui().CommandSaveJob->isEnabled());
    window.ui().MenuSave->trigger();
    const QByteArray bytes = readBytes(path(QStringLiteral(".ini")));
    QVERIFY(bytes.contains("\r\n[ProjectName] = \r\n"));
    // The file matches the writer's output for the window's own job and application information.
    COMPARE_LINES(bytes, encodeText(BuildJobFileText(window.job(), window->appInfo()), kCodePage).bytes);
}

// The first save writes the name as it stands, space included, in the file name and in the file.
void TestJobFileSave::saveButtonWritesTheNameAsItStands()
{
    MainWindowHarness window({.programFolder = dir_->path(), .prompter = &prompter_});
    window.ui().TextProjectName->setText(QStringLiteral("My Shop"));
    window.ui().MenuSave->trigger();
    QVERIFY(readBytes(path(QStringLiteral("My Shop.ini"))).contains("\r\n[ProjectName] = My Shop\r\n"));

    prompter_.answer = false;
    window.ui().TextProjectName->setText(QStringLiteral("Shop"));
    // Brings the Save button's state up to date with the new name.
    window->RefreshControls();
    // The old file, put there after the name changed, makes the next save ask; answered with
    // Cancel, it stays.
    writeBytes(path(QStringLiteral("Shop.ini")), kOldBytes);
    QVERIFY(window.ui().CommandSaveJob->isEnabled());
    QTest::mouseClick(window.ui().CommandSaveJob, Qt::LeftButton);
    QCOMPARE(prompter_.questions.size(), 1);
    QCOMPARE(readBytes(path(QStringLiteral("Shop.ini"))), kOldBytes);
}

// A full application object, since these tests use widgets.
QTEST_MAIN(TestJobFileSave)
#include "tst_jobfilesave.moc"
