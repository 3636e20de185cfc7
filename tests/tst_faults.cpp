// Faults of the machine around the program: a disk that fills up or turns read-only under Save, and
// a log that is gone or cannot be read when the viewer opens it.
#include "app/mainform.h"
#include "logview/core/logfile.h"
#include "logview/widgets/textview/logtextview.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace {
const QByteArray kOldBytes = "#old job\r\n[ProjectName] = Shop\r\n[OutputFolder] = C:\\Old\r\n";

// A main window whose program and working folder is `folder`.
HarnessSetup windowIn(const QString& folder)
{
    return {.working = WorkingFolder::ProgramFolder, .programFolder = folder};
}

#ifdef Q_OS_UNIX
// A small tmpfs of its own, for as long as it lives; mounting needs root.
class SmallTmpfs {
public:
    SmallTmpfs()
    {
        if (geteuid() != 0) {
            reason_ = QStringLiteral("mounting a tmpfs needs root");
            return;
        }
        mounted_ = mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                          QStringLiteral("size=64k"), QStringLiteral("varnel-test"), dir_.path()});
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    bool remountReadOnly()
    {
        return mount({QStringLiteral("-o"), QStringLiteral("remount,ro"), dir_.path()});
    }
    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    QString path() const { return dir_.path(); }

private:
    bool mount(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("mount"), arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            reason_ = QStringLiteral("mount %1 failed: %2")
                          .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()));
            return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

// Fills the file system that holds `path` until not one more byte fits.
void fillUp(const QString& path)
{
    QFile filler(path);
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // Then byte by byte, down to the last one.
    while (filler.write("f", 1) == 1 && filler.flush()) {
    }
}

// Stands by a FIFO: a reader still waiting in it after a while (the test would hang) is let go, and
// the rescue is recorded for the test to fail on.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& fifo) : path_(QFile::encodeName(fifo)), thread_([this] { watch(); }) {}
    ~FifoWatchdog()
    {
        done_ = true;
        thread_.join();
    }
    bool rescued() const { return rescued_; }

private:
    void watch()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Opening for writing without blocking succeeds only while someone has it open for reading.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued_ = true;
                ::close(fd);
            }
        }
    }

    QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> rescued_{false};
    std::thread thread_;
};
#endif
} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveOnAFullOrReadOnlyDisk_data();
    void saveOnAFullOrReadOnlyDisk();
    void logGoneOrUnreadableWhenTheViewerOpens_data();
    void logGoneOrUnreadableWhenTheViewerOpens();
};

void TestFaults::saveOnAFullOrReadOnlyDisk_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("disk full") << false;
    QTest::newRow("file system turned read-only") << true;
}

void TestFaults::saveOnAFullOrReadOnlyDisk()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, readOnly);
    const QString previousFolder = QDir::currentPath();
    {
        SmallTmpfs disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason() + QStringLiteral("; tst_jobfilesave fails the write with a file size limit")));
        const QString target = QDir(disk.path()).filePath(QStringLiteral("Shop.ini"));
        const QString filler = QDir(disk.path()).filePath(QStringLiteral("filler"));
        writeBytes(target, kOldBytes);
        if (readOnly)
            QVERIFY2(disk.remountReadOnly(), qPrintable(disk.reason()));
        else
            fillUp(filler);

        MainWindowHarness w(windowIn(disk.path()));
        w->ui().TextProjectName->setText(QStringLiteral("Shop"));
        w->ui().TextOutputFolder->setText(QStringLiteral("/docs/a/much/longer/output/folder/than/before"));
        w->SaveJob();

        QCOMPARE(w.prompter.questions.size(), 1); // overwrite? OK
        QCOMPARE(w.prompter.errorTitles, QStringList{QStringLiteral("Varnel")});
        QVERIFY2(w.prompter.errors.first().contains(target), qPrintable(w.prompter.errors.first()));
        QCOMPARE(readBytes(target), kOldBytes);
        QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{QStringLiteral("Shop.ini")});

        // With room again the same Save goes through, so it was the disk that stopped it.
        if (!readOnly) {
            QVERIFY(QFile::remove(filler));
            w->SaveJob();
            QCOMPARE(w.prompter.errors.size(), 1);
            QVERIFY(readBytes(target).contains("[OutputFolder] = /docs/a/much/longer/output/folder/than/before"));
        }
        QDir::setCurrent(previousFolder);
    }
#else
    QSKIP("the test mounts a tmpfs");
#endif
}

void TestFaults::logGoneOrUnreadableWhenTheViewerOpens_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status");
    QTest::newRow("deleted") << "deleted" << kLogMissingStatus;
    QTest::newRow("replaced by a folder") << "folder" << QString();
#ifdef Q_OS_UNIX
    QTest::newRow("no read permission") << "unreadable" << QString();
    QTest::newRow("replaced by a FIFO that nobody writes") << "fifo" << QString();
#endif
}

void TestFaults::logGoneOrUnreadableWhenTheViewerOpens()
{
    QFETCH(QString, fault);
    QFETCH(QString, status);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("WebShop.log"));
    writeBytes(log, "Varnel 10.2\r\nDocumentation of project WebShop 00:04:17.\r\n");
    MainWindowHarness w(windowIn(dir.path()));
    w->ui().TextOutputFolder->setText(dir.path());
    w->ui().TextProjectName->setText(QStringLiteral("WebShop"));
    w->RefreshControls();
    QVERIFY(w->ui().CommandViewLog->isEnabled());

    // The log changes after View Log was enabled and before the viewer reads it.
    QVERIFY(QFile::remove(log));
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("WebShop.log")));
#ifdef Q_OS_UNIX
    if (fault == QLatin1String("unreadable")) {
        if (geteuid() == 0)
            QSKIP("root reads files without read permission; the folder row covers a log that cannot be read");
        writeBytes(log, "Documentation of project WebShop 1 s.\r\n");
        QVERIFY(QFile::setPermissions(log, QFileDevice::WriteOwner));
    }
    if (fault == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
    const FifoWatchdog watchdog(log);
#endif

    const ModalOutcome outcome = driveModal([&] { w->ui().CommandViewLog->click(); }, [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmViewLog"));
        QCOMPARE(dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"))->toPlainText(), kNoLogContentText);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblLogFileStatus"))->text(), status);
        dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
#ifdef Q_OS_UNIX
    QVERIFY2(!watchdog.rescued(), "the viewer waited for a writer to the FIFO");
#endif
    QCOMPARE(QFileInfo::exists(log), fault != QLatin1String("deleted")); // the viewer creates nothing
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
