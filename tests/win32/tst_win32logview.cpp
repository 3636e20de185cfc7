// The log viewer on Windows, run under wine: a 100 MB log opens, Find finds a word near its end, and
// the engine may write its log afresh, truncate it or delete it while the viewer is open (no part of
// the log is mapped, and each read opens the file with every share mode and closes it again). A log
// in the ANSI code page reads in it, whichever that is: the tests run this program under a Russian,
// a Japanese and a Polish locale too.
#include "logview/core/follow/logfollower.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/logfindbar.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "winetest.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {
constexpr int kTimeoutMs = 60000;

// An engine-like log of about 100 MB with one rare word near its end.
QByteArray largeLog()
{
    QByteArray log;
    log.reserve(105 << 20);
    for (int i = 0; log.size() < (100 << 20); ++i)
        log += "12:00:01 Documenting C:\\Projects\\Web\\Module" + QByteArray::number(i) + ".vb: 42 members.\r\n";
    return log + "12:59:58 Checked the Vermilion module.\r\nDocumentation of project Web 00:04:17.\r\nDone\r\n";
}

// What the engine does when a run starts: create its log afresh (CREATE_ALWAYS), as Windows does it.
DWORD writeAfresh(const QString& path, const QByteArray& bytes)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr) && SetEndOfFile(file);
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    return error;
}

// A line of text in the language of an ANSI code page, with a word to find in it.
struct Language {
    UINT codePage;
    QString line;
    QString word; // as a user types it: the case differs where the language has cases
};
const Language kLanguages[] = {
    {1251, QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440. \u041a\u043e\u043d\u0435\u0446"),
     QStringLiteral("\u043a\u043e\u043d\u0435\u0446")},
    {932, QStringLiteral("\u8868\u793a\u30c6\u30b9\u30c8 C:\\Work\\\u80fd\u529b"), QStringLiteral("\u30c6\u30b9\u30c8")},
    {1250, QStringLiteral("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144"), QStringLiteral("G\u0118\u015aL\u0104")},
    {1252, QStringLiteral("M\u00fcller \u00c6r\u00f8 na\u00efve"), QStringLiteral("M\u00dcLLER")},
};

QByteArray toAnsi(const QString& text)
{
    const auto* units = reinterpret_cast<LPCWCH>(text.utf16());
    const int size = WideCharToMultiByte(CP_ACP, 0, units, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, 0, units, int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}
} // namespace

class TestWin32LogView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void largeLogOpensAndFinds();
    void engineRewritesTruncatesAndDeletesTheOpenLog();
    void logReadsInTheAnsiCodePage();
    void probeEngineWritesWhileTheViewerFollows();

private:
    static int probe(const QStringList& arguments);
    bool find(LogViewerDialog& dialog, const QString& text);
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<LogViewerDialog> dialog_;
};

void TestWin32LogView::initTestCase()
{
    path_ = folder_.filePath(QStringLiteral("Web.log"));
    QFile file(path_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(largeLog()) > (100 << 20));
}

bool TestWin32LogView::find(LogViewerDialog& dialog, const QString& text)
{
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QSignalSpy finished(view, &LogTextView::findFinished);
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("TextFind"));
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    return finished.wait(kTimeoutMs) && finished.first().first().toBool();
}

void TestWin32LogView::largeLogOpensAndFinds()
{
    dialog_ = std::make_unique<LogViewerDialog>(path_, systemCodePage());
    dialog_->show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog_->isReady(), kTimeoutMs);
    QCOMPARE(dialog_->status(), QStringLiteral("Time Taken: 00:04:17       Documentation Completed?: Yes"));
    auto* view = dialog_->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QVERIFY(view->document().rowText({}).startsWith(QStringLiteral("12:00:01 Documenting C:\\Projects\\Web\\Module0.vb")));
    QVERIFY(find(*dialog_, QStringLiteral("vermilion")));
    QCOMPARE(view->selectedText(), QStringLiteral("Vermilion"));
    QTRY_VERIFY_WITH_TIMEOUT(view->document().scan()->finished(), kTimeoutMs);
}

// With the viewer open on the log: the engine's CREATE_ALWAYS, its SetEndOfFile to a shorter length
// and DeleteFile all succeed (a mapped view would fail them with ERROR_USER_MAPPED_FILE, 1224), and
// the viewer goes on: it moves to the end, shows the log written afresh alone, finds in it, and
// says when it is gone.
void TestWin32LogView::engineRewritesTruncatesAndDeletesTheOpenLog()
{
    QVERIFY(dialog_);
    auto* view = dialog_->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QCOMPARE(writeAfresh(path_, "Varnel 10.2\r\nDocumenting project Web\r\n"), DWORD(ERROR_SUCCESS));
    QCOMPARE(readAll(path_), QByteArray("Varnel 10.2\r\nDocumenting project Web\r\n"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    view->viewport()->repaint();
    QTRY_COMPARE_WITH_TIMEOUT(view->document().toPlainText(), QStringLiteral("Varnel 10.2\nDocumenting project Web\n"),
                              kTimeoutMs);
    QCOMPARE(dialog_->status(), QStringLiteral("Time Taken: Unknown       Documentation Completed?: No"));
    QVERIFY(!find(*dialog_, QStringLiteral("Module99")));
    QCOMPARE(dialog_->findChild<QLabel*>(QStringLiteral("LabelFindNote"))->text(), kFindNotFound);
    QCOMPARE(writeAfresh(path_, QByteArray(1000, 'x')), DWORD(ERROR_SUCCESS));
    QVERIFY(DeleteFileW(QDir::toNativeSeparators(path_).toStdWString().c_str()));
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_PageDown);
    view->viewport()->repaint();
    QTRY_COMPARE_WITH_TIMEOUT(dialog_->status(), QStringLiteral("Unable to open log file."), kTimeoutMs);
    QVERIFY(!find(*dialog_, QStringLiteral("anything")));
    dialog_.reset();
}

// The engine writes its log in the ANSI code page: the viewer shows its letters, a screen reader reads
// them, and Find finds a word in it (in 932 not the "\\" inside 表 or 能, only the real ones).
void TestWin32LogView::logReadsInTheAnsiCodePage()
{
    const auto language = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                       [](const Language& l) { return l.codePage == GetACP(); });
    if (language == std::end(kLanguages))
        QSKIP(qPrintable(QStringLiteral("no text for the ANSI code page %1").arg(GetACP())));
    const QString path = folder_.filePath(QStringLiteral("Ansi.log"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(toAnsi(language->line + QStringLiteral("\r\nDocumentation of project Ansi 1 s.\r\n")));
    file.close();
    QVERIFY(readAll(path).size() > language->line.size()); // not UTF-8: the log is in the code page
    LogViewerDialog dialog(path, systemCodePage());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isReady(), kTimeoutMs);
    std::fprintf(stdout, "ANSI code page %u\n", GetACP());
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QCOMPARE(view->document().rowText({}), language->line);
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    QCOMPARE(reader->text(0, int(language->line.size())), language->line);
    QVERIFY(find(dialog, language->word));
    QCOMPARE(view->selectedText().toCaseFolded(), language->word.toCaseFolded());
    if (GetACP() == 932) {
        view->select({}, {});
        QVERIFY(find(dialog, QStringLiteral("\\")));
        QCOMPARE(view->document().offsetOf(view->cursorPosition()), language->line.indexOf(QLatin1Char('\\')) + 1);
    }
    QCOMPARE(dialog.status(), QStringLiteral("Time Taken: 1 s       Documentation Completed?: Yes"));
}

// Runs one step of the probe engine (logprobe.exe beside this program); its exit status, 0 when
// Windows let it do the step.
int TestWin32LogView::probe(const QStringList& arguments)
{
    QProcess engine;
    engine.setProcessChannelMode(QProcess::ForwardedChannels);
    engine.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logprobe.exe")), arguments);
    // The window goes on meanwhile, as it does while a real engine writes.
    QElapsedTimer waited;
    waited.start();
    while (!engine.waitForFinished(20) && waited.elapsed() < kTimeoutMs)
        QCoreApplication::processEvents();
    return engine.exitStatus() == QProcess::NormalExit ? engine.exitCode() : -1;
}

// While View Log is open on it, an engine of its own appends to its log, holds it sharing nothing,
// writes it afresh, renames it, deletes it, and renames and removes its folder: Windows lets it do
// every step, and the viewer shows each state of the log in turn, in the ANSI code page, a
// character written in two pieces whole once both have come.
void TestWin32LogView::probeEngineWritesWhileTheViewerFollows()
{
    const QString folder = folder_.filePath(QStringLiteral("Output"));
    QVERIFY(QDir().mkpath(folder));
    const QString log = QDir::toNativeSeparators(folder + QStringLiteral("/Probe.log"));
    const auto hex = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); };
    const auto language = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                       [](const Language& l) { return l.codePage == GetACP(); });
    const QString line = language == std::end(kLanguages) ? QStringLiteral("plain") : language->line;
    const QByteArray ansi = toAnsi(line);
    QCOMPARE(probe({QStringLiteral("afresh"), log, hex("Varnel 10.2\r\n")}), 0);
    LogViewerDialog dialog(folder + QStringLiteral("/Probe.log"), systemCodePage());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isReady(), kTimeoutMs);
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    const auto shown = [view] { return view->document().toPlainText(); };
    std::fprintf(stdout, "ANSI code page %u\n", GetACP());

    // Appended, the last character in two pieces.
    QCOMPARE(probe({QStringLiteral("append"), log, hex(ansi.left(ansi.size() - 1))}), 0);
    QCOMPARE(probe({QStringLiteral("append"), log, hex(ansi.right(1) + "\r\n")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("Varnel 10.2\n") + line + QStringLiteral("\n"), kTimeoutMs);

    // Held with no sharing at all for 3 s: the viewer keeps what it shows and reads on afterwards.
    QProcess holder;
    holder.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logprobe.exe")),
                 {QStringLiteral("hold"), log, QStringLiteral("3000"), hex("held line\r\n")});
    QVERIFY(holder.waitForStarted(kTimeoutMs));
    QTest::qWait(1500);
    view->viewport()->repaint();
    const LogDocument& document = view->document();
    QCOMPARE(document.rowText({}), QStringLiteral("Varnel 10.2"));
    QCOMPARE(document.rowText(*document.nextRow({})), line);
    QVERIFY(holder.waitForFinished(kTimeoutMs));
    QCOMPARE(holder.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(shown().endsWith(QStringLiteral("held line\n")), kTimeoutMs);

    // A new run writes it afresh, shorter; then the completion line.
    QCOMPARE(probe({QStringLiteral("afresh"), log, hex("Run two\r\n")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("Run two\n"), kTimeoutMs);
    QCOMPARE(probe({QStringLiteral("append"), log, hex("Documentation of project Probe 00:00:03.\r\n")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.status(), QStringLiteral("Time Taken: 00:00:03       Documentation Completed?: Yes"),
                              kTimeoutMs);

    // Renamed away, back, deleted; then the folder itself renamed and removed.
    const QString moved = QDir::toNativeSeparators(folder + QStringLiteral("/Probe.old"));
    QCOMPARE(probe({QStringLiteral("rename"), log, moved}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.status(), QStringLiteral("Unable to open log file."), kTimeoutMs);
    QCOMPARE(shown(), QStringLiteral("<unable to read contents of log file>"));
    QCOMPARE(probe({QStringLiteral("rename"), moved, log}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("Run two\nDocumentation of project Probe 00:00:03.\n"), kTimeoutMs);
    QCOMPARE(probe({QStringLiteral("delete"), log}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.status(), QStringLiteral("Unable to open log file."), kTimeoutMs);
    const QString renamed = QDir::toNativeSeparators(folder_.filePath(QStringLiteral("Output2")));
    QCOMPARE(probe({QStringLiteral("rename"), QDir::toNativeSeparators(folder), renamed}), 0);
    QCOMPARE(probe({QStringLiteral("rmdir"), renamed}), 0);
    QTest::qWait(2 * LogFollower::kPollMs);
    QCOMPARE(dialog.status(), QStringLiteral("Unable to open log file."));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestWin32LogView test;
    return execUnderWine(test, app.arguments());
}

#include "tst_win32logview.moc"
