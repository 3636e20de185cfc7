// Opening files and addresses through the Linux desktop: the opener run as a process whose failure
// is reported in a message box naming what could not be opened, and the help file's choice between
// the compiled help and the HTML guide.
#include <QtGlobal>
#include <QTest>

#ifndef Q_OS_WIN
#include "app/mainform.h"
#include "links/aboutdialog.h"
#include "links/productpages.h"
#include "platform/posix/desktopopener.h"
#include "platform/desktop/shell_posix.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/wait.h>

namespace {
// Owner read, write and execute only: enough for this test process to start the script it has just
// written.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Puts a shell interpreter line before `body` and a newline after it, so `body` may hold several
// commands separated by newlines; returns `path` so a caller can keep it as the program to run.
QString writeScript(const QString& path, const QByteArray& body)
{
    writeBytes(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, kExecutable);
    return path;
}

// A stand-in for xdg-open: records its arguments in opened.txt beside it, then does `behaviour`.
struct FakeOpener {
    // Holds both the script and opened.txt; both go when the FakeOpener is destroyed, so each test
    // row starts with no recorded arguments.
    QTemporaryDir dir;
    QString program;
    explicit FakeOpener(const QByteArray& behaviour)
    {
        // The recording line runs before `behaviour`, so the arguments are on file even when the
        // script then fails, is killed or sleeps. For example, opening page.htm adds one line
        // holding the absolute path.
        program = writeScript(dir.filePath(QStringLiteral("xdg-open")),
                              "printf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened.txt\"\n" + behaviour);
    }
    QStringList opened() const
    {
        // The missing-file test expects an empty list when the script never ran, so a missing
        // opened.txt must read as no text here.
        const QString text = QString::fromUtf8(readBytes(dir.filePath(QStringLiteral("opened.txt"))));
        // SkipEmptyParts drops the empty piece after the final newline, so one recorded argument
        // gives a one-element list.
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// Records the window each message was shown over.
class ParentRecordingPrompter final : public Prompter {
public:
    // Filled in call order, so parents[i] is the window that errors[i] was shown over.
    QList<QWidget*> parents;
    QStringList errors;
    // Always answers OK; these tests only look at the errors shown.
    bool askOkCancel(QWidget*, const QString&, const QString&) override { return true; }
    void showError(QWidget* parent, const QString&, const QString& text) override
    {
        parents.append(parent);
        errors.append(text);
    }
};

// Whether every opener this test process started has ended and been reaped, that is seen to end by
// the DesktopOpener that started it (which reports a failure as it reaps). The test starts no other
// process. The child is only looked at (WNOWAIT), never reaped here.
bool everyOpenerSeenToEnd()
{
    siginfo_t child{};
    // waitid returns 0 while any child still exists, whether running or ended and not yet reaped,
    // so the result is false. It fails with ECHILD only once no child is left. Any other failure,
    // such as EINTR, also gives false, so the polling caller simply tries again.
    return ::waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
}

// Opens `document` through a DesktopShell over `opener` and waits until the opener has been seen to end.
void openAndWait(DesktopOpener& opener, RecordingPrompter& prompter, const QString& document)
{
    // The shell is only in scope here, but the wait below finishes before it goes, so a late
    // report is still made while the shell exists.
    DesktopShell shell(opener, prompter);
    shell.open(nullptr, document);
    // QTRY keeps processing events between checks, which lets the DesktopOpener notice its child's
    // end and report. After 5000 ms it fails the test.
    QTRY_VERIFY_WITH_TIMEOUT(everyOpenerSeenToEnd(), 5000);
}
} // namespace

class TestDesktopOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void failureIsReportedSuccessIsSilent_data();
    void failureIsReportedSuccessIsSilent();
    void missingFileIsReportedWithoutTheOpener();
    void missingOpenerIsReported();
    void endAfterHandOverIsNotReported();
    void helpOpensChmOnlyWithAViewer_data();
    void helpOpensChmOnlyWithAViewer();
    void chmViewerLookup_data();
    void chmViewerLookup();
    void chmViewerLookupThroughXdgMime();
    void commandsNameWhatCouldNotBeOpened();
    void aboutLinkFailureAfterTheBoxHasClosed();

private:
    // One folder for the whole test object, shared by every test function and data row; init
    // writes page.htm into it again each time.
    QTemporaryDir work_;
    // Restored in cleanup, so the working folder changed by init does not stay changed after each
    // test.
    QString previousFolder_;
};

void TestDesktopOpen::init()
{
    previousFolder_ = QDir::currentPath();
    // Relative names such as page.htm and out/Default.htm now resolve inside work_, and the
    // expected messages use the work_ paths they expand to.
    QDir::setCurrent(work_.path());
    // Only page.htm is created, so out/Default.htm and Reports/Default.htm stay missing in every
    // test.
    writeBytes(work_.filePath(QStringLiteral("page.htm")), "<p>page</p>");
}

void TestDesktopOpen::cleanup()
{
    QDir::setCurrent(previousFolder_);
}

void TestDesktopOpen::failureIsReportedSuccessIsSilent_data()
{
    QTest::addColumn<QByteArray>("behaviour");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<QStringList>("messageParts"); // empty: no message
    const QString page = work_.filePath(QStringLiteral("page.htm"));
    const QString address = QStringLiteral("https://example.invalid/upgrade?FROM=x");
    QTest::newRow("file opened") << QByteArray("exit 0") << page << page << QStringList();
    // The relative name is resolved against the folder set in init, so the opener receives
    // work_/page.htm, the same argument as in the first row.
    QTest::newRow("relative file handed over in full") << QByteArray("exit 0") << "page.htm" << page << QStringList();
    QTest::newRow("address opened") << QByteArray("exit 0") << address << address << QStringList();
    // The script writes its reason to standard error and exits with 3. Each part is matched with
    // contains, so the message may hold other text between the parts, but it must put the path, a
    // blank line, and then the exit status followed by the opener's own text.
    QTest::newRow("no handler, with the opener's reason")
        << QByteArray("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3") << page << page
        << QStringList{"Could not open " + page + "\n\n",
                       "The desktop's opener", "ended with exit status 3: xdg-open: no method available"};
    QTest::newRow("no browser for an address") << QByteArray("exit 4") << address << address
                                               << QStringList{"Could not open " + address, "exit status 4."};
    // `$$` is the script's own shell, so the opener ends by signal 9 instead of with an exit
    // status.
    QTest::newRow("opener killed") << QByteArray("kill -KILL $$") << page << page
                                   << QStringList{"Could not open " + page, "signal 9 (SIGKILL)"};
}

void TestDesktopOpen::failureIsReportedSuccessIsSilent()
{
    QFETCH(QByteArray, behaviour);
    QFETCH(QString, document);
    QFETCH(QString, handedOver);
    QFETCH(QStringList, messageParts);
    FakeOpener fake(behaviour);
    DesktopOpener opener(fake.program);
    RecordingPrompter prompter;
    openAndWait(opener, prompter, document);

    // In every row the opener gets exactly one argument: the absolute path or the unchanged
    // address.
    QCOMPARE(fake.opened(), QStringList{handedOver});
    if (messageParts.isEmpty()) {
        QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('|'))));
        return;
    }
    // A single title means a single message box was shown.
    QCOMPARE(prompter.errorTitles, QStringList{QStringLiteral("Varnel")});
    for (const QString& part : messageParts)
        QVERIFY2(prompter.errors.first().contains(part), qPrintable(prompter.errors.first()));
}

void TestDesktopOpen::missingFileIsReportedWithoutTheOpener()
{
    FakeOpener fake("exit 0");
    DesktopOpener opener(fake.program);
    RecordingPrompter prompter;
    // The file is checked before anything is started, so fake.opened() stays empty and the message
    // names the absolute path under work_.
    openAndWait(opener, prompter, QStringLiteral("out/Default.htm"));

    QVERIFY(fake.opened().isEmpty());
    QCOMPARE(prompter.errors, QStringList{"Could not open " + work_.filePath(QStringLiteral("out/Default.htm"))
                                          + "\n\nThe file does not exist."});
}

void TestDesktopOpen::missingOpenerIsReported()
{
    // This program does not exist in work_. The expected text joins the program path to the
    // system's reason for the failed start.
    DesktopOpener opener(work_.filePath(QStringLiteral("no-such-opener")));
    RecordingPrompter prompter;
    openAndWait(opener, prompter, QStringLiteral("page.htm"));
    // The failed start is reported once, not again when the opener's end is seen.
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors.first().contains(QStringLiteral("no-such-opener could not be started: No such file")),
             qPrintable(prompter.errors.first()));
}

void TestDesktopOpen::endAfterHandOverIsNotReported()
{
    // Some desktops' openers wait for the program they started; its later end says nothing about
    // whether the page opened.
    FakeOpener fake("sleep 0.5\nexit 1");
    // The script's exit 1 comes after a 0.5 s sleep, later than the 100 given here, and must
    // produce no message.
    DesktopOpener opener(fake.program, 100);
    RecordingPrompter prompter;
    openAndWait(opener, prompter, QStringLiteral("page.htm"));
    // One recorded argument shows the opener did run before it ended late.
    QCOMPARE(fake.opened().size(), 1);
    QVERIFY(prompter.errors.isEmpty());
}

void TestDesktopOpen::helpOpensChmOnlyWithAViewer_data()
{
    QTest::addColumn<bool>("chmViewer");
    QTest::addColumn<bool>("guideInstalled");
    QTest::addColumn<QString>("opened"); // relative to the program folder; empty: nothing
    QTest::addColumn<bool>("message");
    QTest::newRow("CHM viewer registered") << true << true << "Varnel.chm" << false;
    QTest::newRow("no CHM viewer: the HTML guide") << false << true << "help/index.htm" << false;
    QTest::newRow("no CHM viewer, guide missing") << false << false << "" << true;
}

void TestDesktopOpen::helpOpensChmOnlyWithAViewer()
{
    QFETCH(bool, chmViewer);
    QFETCH(bool, guideInstalled);
    QFETCH(QString, opened);
    QFETCH(bool, message);
    QTemporaryDir program;
    // The .chm file exists in every row, so the rows differ only in the viewer answer and in
    // whether the guide exists.
    writeBytes(program.filePath(QStringLiteral("Varnel.chm")), "ITSF");
    if (guideInstalled) {
        writeBytes(program.filePath(QStringLiteral("help/index.htm")), "<p>guide</p>");
    }
    FakeOpener fake("exit 0");
    DesktopOpener opener(fake.program);
    RecordingPrompter prompter;
    // The lambda takes the place of the desktop lookup and gives the row's fixed answer.
    DesktopHelpViewer help(opener, prompter, [chmViewer] { return chmViewer; });
    help.displayTopic(nullptr, program.filePath(QStringLiteral("Varnel.chm")));
    // When nothing was started there is no child, so the check passes at once.
    QTRY_VERIFY_WITH_TIMEOUT(everyOpenerSeenToEnd(), 5000);

    QCOMPARE(fake.opened(), opened.isEmpty() ? QStringList() : QStringList{program.filePath(opened)});
    QCOMPARE(prompter.errors.size(), message ? 1 : 0);
    if (message)
        QVERIFY(prompter.errors.first().contains(program.filePath(QStringLiteral("help/index.htm"))));
}

void TestDesktopOpen::chmViewerLookup_data()
{
    QTest::addColumn<QByteArray>("xdgMime"); // empty: no such program
    QTest::addColumn<bool>("registered");
    QTest::newRow("viewer named") << QByteArray("echo xchm.desktop") << true;
    QTest::newRow("nothing named") << QByteArray("exit 0") << false;
    QTest::newRow("blank line only") << QByteArray("echo") << false;
    // A non-zero exit counts as no viewer even though a desktop entry was printed.
    QTest::newRow("query failed") << QByteArray("echo xchm.desktop\nexit 1") << false;
    // The script names a viewer only when asked about application/x-chm, the second of the two
    // types, so the lookup must try each type in the list.
    QTest::newRow("viewer named for the older type only")
        << QByteArray("[ \"$1 $2 $3\" = 'query default application/x-chm' ] && echo xchm.desktop\nexit 0") << true;
    // No script is written, so the program path does not exist, and the lookup must answer false.
    QTest::newRow("no xdg-mime") << QByteArray() << false;
}

void TestDesktopOpen::chmViewerLookup()
{
    QFETCH(QByteArray, xdgMime);
    QFETCH(bool, registered);
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty())
        writeScript(program, xdgMime);
    const QStringList types{QStringLiteral("application/vnd.ms-htmlhelp"), QStringLiteral("application/x-chm")};
    QCOMPARE(desktopHasDefaultFor(types, program), registered);
}

void TestDesktopOpen::chmViewerLookupThroughXdgMime()
{
    // Debian's xdg-mime, in a desktop of our own making: a viewer's desktop entry appears and goes.
    QTemporaryDir home;
    // This path is never created, so system-wide configuration and data folders add no entries.
    const QByteArray none = home.filePath(QStringLiteral("none")).toLocal8Bit();
    const QList<QPair<QByteArray, QByteArray>> environment{
        {"XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit()},
        {"XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit()},
        {"XDG_CONFIG_DIRS", none}, {"XDG_DATA_DIRS", none}};
    for (const auto& [name, value] : environment)
        qputenv(name.constData(), value);
    // With these unset, xdg-mime finds no particular desktop and uses its generic lookup.
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(desktop);
    // XDG_DATA_HOME/applications is where the desktop entry below is written.
    QDir(home.path()).mkpath(QStringLiteral("data/applications"));

    const bool before = desktopHasChmViewer();
    // The entry declares application/vnd.ms-htmlhelp, so desktopHasChmViewer must see it through
    // xdg-mime once the file exists.
    writeBytes(home.filePath(QStringLiteral("data/applications/fakechm.desktop")),
               "[Desktop Entry]\nType=Application\nName=Help viewer\nExec=true %f\n"
               "MimeType=application/vnd.ms-htmlhelp;\n");
    const bool after = desktopHasChmViewer();
    // The variables are unset before the checks, because a failing QVERIFY returns at once and
    // would otherwise leave them set.
    for (const auto& [name, value] : environment)
        qunsetenv(name.constData());
    QVERIFY(!before);
    QVERIFY(after);
}

void TestDesktopOpen::commandsNameWhatCouldNotBeOpened()
{
    // View Output before any run: the page's full path, from the output folder's text.
    FakeOpener fake("exit 3");
    DesktopOpener opener(fake.program);
    RecordingPrompter prompter;
    DesktopShell shell(opener, prompter);
    MainWindowHarness form({.programFolder = work_.path(), .prompter = &prompter, .shell = &shell});
    // Reports is never created, so ViewOutput fails its file check without starting the opener,
    // and its message is there at once without waiting.
    form.ui().TextOutputFolder->setText(work_.filePath(QStringLiteral("Reports")));
    form->ViewOutput();
    QCOMPARE(prompter.errors, QStringList{"Could not open " + work_.filePath(QStringLiteral("Reports/Default.htm"))
                                          + "\n\nThe file does not exist."});
    // CheckForUpdates hands the opener an http address, and the opener's exit 3 brings the second
    // message.
    form->CheckForUpdates();
    QTRY_VERIFY_WITH_TIMEOUT(everyOpenerSeenToEnd(), 5000);
    QCOMPARE(prompter.errors.size(), 2);
    QVERIFY2(prompter.errors.last().startsWith(QStringLiteral("Could not open http")), qPrintable(prompter.errors.last()));
    // The single run is the update check, which confirms that ViewOutput started nothing.
    QCOMPARE(fake.opened().size(), 1);
}

void TestDesktopOpen::aboutLinkFailureAfterTheBoxHasClosed()
{
    // The opener fails only after the About box that asked for the page is gone.
    FakeOpener fake("sleep 0.3\nexit 4");
    DesktopOpener opener(fake.program);
    ParentRecordingPrompter prompter;
    DesktopShell shell(opener, prompter);
    const AppInfo info = InitialiseSettings();
    // The dialog is created with new and deleted right after the click, while the opener is still
    // sleeping.
    auto* about = new AboutDialog(info, shell);
    QTest::mouseClick(about->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
    // Only the address is kept, for comparison; it is never dereferenced after the delete.
    const QWidget* closed = about;
    delete about;
    QTRY_VERIFY_WITH_TIMEOUT(everyOpenerSeenToEnd(), 5000);

    QCOMPARE(fake.opened(), QStringList{productPageLinkAddress(info)});
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY(prompter.errors.first().startsWith("Could not open " + productPageLinkAddress(info) + "\n"));
    // The late message must not be shown over the deleted dialog.
    QVERIFY(prompter.parents.first() != closed);
}

#else
class TestDesktopOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On Windows the class has this single slot, which only skips.
    void posixOnly() { QSKIP("the desktop opener is not built on Windows"); }
};
#endif

QTEST_MAIN(TestDesktopOpen)
#include "tst_desktopopen.moc"
