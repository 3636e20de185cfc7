// The log viewer while the engine writes its log: the grown log's scan and summary at the cost of
// the new bytes are those of the whole log read afresh, and the open dialog shows what is appended,
// keeps the user's place, edits and Find, follows the completion line, and shows a log started anew
// as if it had been opened on it.
#include "app/application.h"
#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logplaces.h"
#include "logview/core/follow/logfollower.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/summary/summarygrowth.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "platform/sharedfile.h"
#include "support/logreference.h"
#include "support/viewlogreading.h"
#include "text/codepagetable.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 5000; // the dialog looks every half second; a busy machine may take longer
// The source's block size; the rows below put characters and line ends on its edges. For example,
// kBlock - 1 bytes of 'x' and then "\r\n" put the CR on the last byte of the first block and the
// LF on the first byte of the second.
constexpr qint64 kBlock = LogSource::kBlockBytes;
// The dialog's status for a log that has no completion line. It is compared as whole text, so its
// spacing must match the dialog's exactly.
const QString kNotCompleted = QStringLiteral("Time Taken: Unknown       Documentation Completed?: No");

// Truncate makes a shorter rewrite leave none of the old tail. A short write counts as failure
// just as a failed open does, and the QFile closes on return, so the bytes are in the file before
// the dialog next looks.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Append mode adds each call's bytes after whatever is already there, as the engine's writes do;
// success follows the same rule as writeFile.
bool appendTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Gives count CR LF lines numbered from `from` to from + count - 1. The distinct numbers let a
// test wait for one line, e.g. numberedLines(2000, 100) ends with "Module2099.vb".
QByteArray numberedLines(int from, int count)
{
    QByteArray log;
    for (int i = from; i < from + count; ++i)
        log += "12:00:01 Documenting Module" + QByteArray::number(i) + ".vb: 42 members.\r\n";
    return log;
}

// The document's plain text, in which the log's CR LF pairs read as "\n", as the expected strings
// below are written.
QString shown(const LogTextView& view)
{
    return view.document().toPlainText();
}
} // namespace

// Tests the log viewer's handling of a log that grows, shrinks or is replaced. It exercises scans
// and summaries through LogScan, GrowingSummary and LogFollower directly, and through a
// LogViewerDialog shown on one Web.log in a temporary folder. The log is written and appended to
// with real file calls while the dialog polls it.
class TestLogViewFollow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyVarnelLook(*qApp); }
    void grownScanIsTheFreshOne_data();
    void grownScanIsTheFreshOne();
    void grownSummaryIsTheWholeLogs_data();
    void grownSummaryIsTheWholeLogs();
    void partialCharactersAreHeldBack_data();
    void partialCharactersAreHeldBack();

    void growthAtTheEndShows();
    void growthWhileScrolledAwayMovesNothing();
    void findDuringGrowthLooksAtTheGrownLog_data();
    void findDuringGrowthLooksAtTheGrownLog();
    void editsStayAndGrowthComesAfter();
    void characterSplitAcrossWrites_data();
    void characterSplitAcrossWrites();
    void verdictChangesPartWay();
    void statusFollowsTheCompletionLine();
    void logStartedAnewShowsAnew_data();
    void logStartedAnewShowsAnew();

private:
    // Writes the log and shows a dialog on it. The default code page is 1252, so the dialog
    // decides between UTF-8 and that page.
    std::unique_ptr<LogViewerDialog> open(const QByteArray& bytes, const CodePage& codePage = CodePage::windows(1252));
    // Finds the text view by its object name; a name the dialog does not use gives null.
    static LogTextView* viewOf(LogViewerDialog& dialog)
    {
        return dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    }
    // Every test uses this one file name, so each open() or writeFile() replaces the previous
    // test's log.
    QString path() const { return folder_.filePath(QStringLiteral("Web.log")); }
    // Deleted together with its files when the test object is destroyed.
    QTemporaryDir folder_;
};

std::unique_ptr<LogViewerDialog> TestLogViewFollow::open(const QByteArray& bytes, const CodePage& codePage)
{
    // Removing the previous test's log first makes the dialog open a newly created file rather
    // than one truncated in place.
    QFile::remove(path());
    // No test can go on without its log, so the whole run stops.
    if (!writeFile(path(), bytes))
        qFatal("cannot write the log");
    auto dialog = std::make_unique<LogViewerDialog>(path(), codePage);
    // Shown but not waited for: callers wait for isReady() before touching the view.
    dialog->show();
    return dialog;
}

void TestLogViewFollow::grownScanIsTheFreshOne_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("codePage");
    const QByteArray japanese = "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67\r\n"; // 表示テスト
    // The first row's CR and LF fall on either side of the first block's edge; the numbered lines
    // then carry the log over further edges.
    QTest::newRow("ASCII, CR LF across blocks") << QByteArray(kBlock - 1, 'x') + "\r\n" + numberedLines(0, 3000) << 1252;
    // Each line holds two-, three- and four-byte UTF-8 characters, so after 20000 lines some
    // characters straddle a block edge.
    QTest::newRow("UTF-8 across blocks") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\r\n").repeated(20000) << 1252;
    // Valid UTF-8 until the last line, whose lone 0xE9 has no continuation bytes, so the reading
    // found for the start no longer holds at the end.
    QTest::newRow("UTF-8, then a byte that is not") << QByteArray("caf\xC3\xA9\r\n").repeated(30000) + "caf\xE9\r\n" << 1252;
    QTest::newRow("1252 from the start") << QByteArray("caf\xE9\r\n").repeated(40000) << 1252;
    QTest::newRow("932 pairs across blocks") << japanese.repeated(20000) << 932;
    // An ASCII start, which reads the same in UTF-8 and in 932, followed by 932 pairs.
    QTest::newRow("932 after UTF-8") << QByteArray("x\r\n").repeated(40000) + japanese.repeated(100) << 932;
}

// A log scanned to a place where a character starts and then grown is scanned as if afresh.
void TestLogViewFollow::grownScanIsTheFreshOne()
{
    QFETCH(QByteArray, log);
    QFETCH(int, codePage);
    QVERIFY(writeFile(path(), log));
    // The whole log as a source, and below the same source cut short and grown back to its full
    // size.
    const std::shared_ptr<LogSource> whole = LogSource::open(openShared(path()));
    QVERIFY(whole);
    const LogEncoding page = LogEncoding::codePage(CodePage::windows(codePage));
    // The reference: the whole log scanned in one go.
    const LogScan fresh(whole, page, false);
    // A stop flag that is never set, so grownTo runs to the end.
    const std::atomic<bool> never{false};
    const QList<ReferenceCharacter> characters = referenceCharacters(log, referenceReading(log, codePage));
    // Cut points just before, at and just after the first block edge, past the second edge, and
    // near the end of the log.
    for (const qint64 cutAt : {qint64(10), kBlock - 1, kBlock, kBlock + 7, 2 * kBlock + 100, qint64(log.size()) - 5}) {
        // Where the character that holds the byte starts.
        const auto holding = std::lower_bound(characters.begin(), characters.end(), cutAt,
                                              [](const ReferenceCharacter& c, qint64 at) { return c.end <= at; });
        // A cut point past the last character's end leaves the whole log.
        const qint64 cut = holding == characters.end() ? log.size() : holding->start;
        // The same file cut to its first `cut` bytes under the whole source's stamp, as it stood
        // before the engine wrote the rest.
        const std::shared_ptr<LogSource> part = whole->grownTo(cut, whole->stamp());
        const auto scan = std::make_shared<LogScan>(part, page, false);
        // Growing the short scan to the full log must give the same encoding, units and edges as
        // the fresh scan, and the same lead-byte flag.
        const std::shared_ptr<LogScan> grown = scan->grownTo(whole->grownTo(log.size(), whole->stamp()), never);
        QVERIFY(grown);
        // Names the cut in a failure message, since one row tries six cuts.
        const QByteArray label = "cut at " + QByteArray::number(cut);
        QVERIFY2(grown->index().encoding == fresh.index().encoding, label);
        QVERIFY2(grown->index().unitsBefore == fresh.index().unitsBefore, label);
        QVERIFY2(grown->index().edges == fresh.index().edges, label);
        QVERIFY2(grown->endsWithLead() == fresh.endsWithLead(), label);
    }
}

void TestLogViewFollow::grownSummaryIsTheWholeLogs_data()
{
    QTest::addColumn<QByteArray>("log");
    const QByteArray filler = numberedLines(0, 2000);
    const QByteArray line = "Documentation of project Web 00:04:17.\r\n";
    QTest::newRow("time line at the end") << filler + line + "Done\r\n";
    QTest::newRow("two time lines") << filler + line + filler + "Documentation of project Web 00:09:00.\r\nDone\r\n";
    QTest::newRow("no phrase") << filler;
    // The lower-case phrase comes first, and the log ends with a lone ".", so the summary depends
    // on which occurrences the reference counts.
    QTest::newRow("phrase in lower case first") << "x " + line.toLower() + filler + line + ".";
    QTest::newRow("time text over many lines")
        << "x Documentation of project Web " + QByteArray(filler).replace('.', ',') + ". end";
    QTest::newRow("name with full stops") << filler + "Documentation of project Web.Site.Main 1:00. end";
    // A later phrase with no full stop after it, following a complete time line.
    QTest::newRow("later phrase without a stop") << filler + line + "Documentation of project Web running";
}

// The summary kept up as the log grows a piece at a time is, after every piece, the whole log's.
void TestLogViewFollow::grownSummaryIsTheWholeLogs()
{
    QFETCH(QByteArray, log);
    // A fixed seed, so a failing step size comes up again on the next run.
    QRandomGenerator random(7);
    for (const CodePage& codePage : {CodePage::windows(1252), CodePage::windows(932)}) {
        // Starts from the first byte alone and grows from there.
        GrowingSummary growing = GrowingSummary::of(LogSource(log.left(1)), viewLogReadingOf(log.left(1), codePage));
        for (qint64 size = 1; size < log.size();) {
            // Grows by 1 to 2999 bytes per step, because bounded's upper end is exclusive, never
            // going past the log's size.
            size = std::min<qint64>(log.size(), size + random.bounded(1, 3000));
            const QByteArray part = log.left(size);
            growing.grow(LogSource(part), viewLogReadingOf(part, codePage));
            // The reference: the summary of the whole prefix read at once by the same rules as the
            // dialog.
            const LogSummary whole = summariseAsViewLogReads(std::string_view(part.constData(), size_t(part.size())), codePage);
            const QByteArray label = "at " + QByteArray::number(size);
            QVERIFY2(growing.summary().completed == whole.completed, label);
            QVERIFY2(growing.summary().timeTaken == whole.timeTaken, label);
        }
        // The open place stays near the end: only the last lines are read again.
        if (logStatusLine(growing.summary()).contains(QStringLiteral("00:04:17")))
            QVERIFY(growing.openFrom() > log.size() - 200);
    }
}

void TestLogViewFollow::partialCharactersAreHeldBack_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("utf8");
    // A double-byte code page number, or 0 for a single-byte one.
    QTest::addColumn<int>("doubleByte"); // 0: none
    QTest::addColumn<int>("held");       // bytes held back
    QTest::newRow("ASCII") << QByteArray("abc") << true << 0 << 0;
    QTest::newRow("whole two-byte character") << QByteArray("caf\xC3\xA9") << true << 0 << 0;
    QTest::newRow("lead byte alone") << QByteArray("caf\xC3") << true << 0 << 1;
    QTest::newRow("three bytes of four") << QByteArray("x\xF0\x9F\x98") << true << 0 << 3;
    QTest::newRow("two bytes of three") << QByteArray("x\xE2\x82") << true << 0 << 2;
    // A continuation byte with no lead cannot start a character, so nothing waits on it.
    QTest::newRow("stray continuation byte") << QByteArray("x\xA9") << true << 0 << 0;
    // In 1252 each byte is a whole character, so 0xC3 is not held as it is in UTF-8.
    QTest::newRow("1252, a byte above ASCII") << QByteArray("caf\xC3") << false << 0 << 0;
    QTest::newRow("932 lead byte") << QByteArray("x\x95") << false << 932 << 1;
    QTest::newRow("932 whole pair") << QByteArray("x\x95\x5C") << false << 932 << 0;
    // The first two bytes form a pair and the third is a lead byte alone; only that one is held.
    QTest::newRow("932 pair then a lead byte") << QByteArray("\x95\x95\x95") << false << 932 << 1;
    QTest::newRow("932 two pairs") << QByteArray("\x95\x95\x95\x95") << false << 932 << 0;
}

void TestLogViewFollow::partialCharactersAreHeldBack()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, utf8);
    QFETCH(int, doubleByte);
    QFETCH(int, held);
    const LogSource source(log);
    // Without a double-byte page the table passed below is null, and the 1252 page only fills the
    // argument.
    const LogEncoding page = LogEncoding::codePage(CodePage::windows(doubleByte ? doubleByte : 1252));
    // The readable end is the log size less the held bytes, e.g. "x\xF0\x9F\x98" has size 4 and
    // holds 3, so its readable end is 1.
    QCOMPARE(LogFollower::readableEnd(source, 0, utf8, doubleByte ? &page.table() : nullptr), log.size() - held);
}

// The view that shows the last row goes on showing it, and the new rows are in its text, in what a
// screen reader reads, and in a copy.
void TestLogViewFollow::growthAtTheEndShows()
{
    const auto dialog = open(numberedLines(0, 1000));
    QTRY_VERIFY(dialog->isReady());
    LogTextView* view = viewOf(*dialog);
    view->setFocus();
    // Ctrl+End puts the caret on the last row, the place from which growth must stay in sight.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // The appended text ends without a line end, so the last row is unfinished.
    QVERIFY(appendTo(path(), numberedLines(1000, 500) + "Documenting the last module"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(*view).endsWith(QStringLiteral("Documenting the last module")), kWaitMs);
    // Paints now so that characterRect reflects the grown layout.
    view->viewport()->repaint();
    QVERIFY(!view->characterRect(view->document().end()).isEmpty()); // the last row in sight
    QCOMPARE(view->document().characterCount(), shown(*view).size());
    // The accessible text must count the same characters as the document, new rows included.
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    QCOMPARE(reader->characterCount(), int(shown(*view).size()));
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    // The copy ends with the appended rows, with the CR LF pairs as "\n".
    QVERIFY(view->selectedText().endsWith(QStringLiteral("Module1499.vb: 42 members.\nDocumenting the last module")));
}

void TestLogViewFollow::growthWhileScrolledAwayMovesNothing()
{
    const auto dialog = open(numberedLines(0, 2000));
    QTRY_VERIFY(dialog->isReady());
    LogTextView* view = viewOf(*dialog);
    const LogDocument& document = view->document();
    // Three steps from the first row ({}) reach the fourth row.
    const RowKey row = *document.nextRow(*document.nextRow(*document.nextRow({})));
    // From column 3 of that row to column 8 of the next.
    view->select({row, 3}, {*document.nextRow(row), 8});
    const QString selected = view->selectedText();
    const TextPos cursor = view->cursorPosition();
    QVERIFY(appendTo(path(), numberedLines(2000, 100)));
    QTRY_VERIFY_WITH_TIMEOUT(shown(*view).contains(QStringLiteral("Module2099.vb")), kWaitMs);
    // Growth must not scroll: the top row is still the first.
    QCOMPARE(view->topRow(), RowKey{});
    QCOMPARE(view->cursorPosition(), cursor);
    QCOMPARE(view->selectedText(), selected);
    // A selection to the end stays where the end was.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    const qsizetype all = view->selectedText().size();
    QVERIFY(appendTo(path(), numberedLines(2100, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(shown(*view).contains(QStringLiteral("Module2109.vb")), kWaitMs);
    QCOMPARE(view->selectedText().size(), all);
}

void TestLogViewFollow::findDuringGrowthLooksAtTheGrownLog_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("only in the new text") << numberedLines(0, 50) << false;
    // A match before the caret: a forward Find that reported it would have gone round, which this
    // row rules out.
    QTest::newRow("before the caret and in the new text") << "Vermilion\r\n" + numberedLines(0, 50) << false;
    // Backwards from the middle, the only matches lie after the caret: the one already at the end
    // and the new one.
    QTest::newRow("backwards, after the caret and in the new text") << numberedLines(0, 50) + "Vermilion\r\n" << true;
}

// A Find under way while the log grows answers for the grown log: the match in the new text after
// the caret, without going round.
void TestLogViewFollow::findDuringGrowthLooksAtTheGrownLog()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, backwards);
    QVERIFY(writeFile(path(), log));
    const std::shared_ptr<LogSource> source = LogSource::open(openShared(path()));
    const auto scan = std::make_shared<LogScan>(source, LogEncoding::codePage(CodePage::windows(1252)), false);
    LogTextView view;
    view.resize(600, 400);
    view.show();
    view.setSource(source, scan);
    // Puts the caret in the middle of the log, so the new text lies after it.
    const RowKey middle = view.document().rowHoldingByte(log.size() / 2);
    view.select({middle, 0}, {middle, 0});
    QSignalSpy finished(&view, &LogTextView::findFinished);
    // Starts a Find that answers later through findFinished.
    view.find(QStringLiteral("vermilion"), false, backwards);
    // The engine appends before the search has answered.
    QVERIFY(appendTo(path(), "12:00:02 Checked the Vermilion module.\r\n"));
    const std::atomic<bool> never{false};
    // Hands the view the grown file, with its size and stamp read afresh, while the Find is still
    // under way.
    view.followSource(source->grownTo(QFileInfo(path()).size(), stampShared(path()).stamp),
                      scan->grownTo(source->grownTo(QFileInfo(path()).size(), stampShared(path()).stamp), never));
    QVERIFY(finished.wait(kWaitMs));
    // The first argument is true and the second equals `backwards`. Forwards the new match is
    // reached without going round; backwards it is reached only by going round.
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toBool(), backwards); // backwards, the new text lies round the start
    QCOMPARE(view.selectedText(), QStringLiteral("Vermilion"));
    // The match must be on the appended row, except in a backwards row whose log starts with
    // "Vermilion".
    QVERIFY(view.document().rowText(view.cursorPosition().row).startsWith(backwards && log.startsWith("Verm")
                                                                               ? QStringLiteral("Vermilion")
                                                                               : QStringLiteral("12:00:02 Checked")));
}

// Edits stay where the user made them; what the engine appends comes after them, and a row the
// engine had not finished goes on after the user's edit of it.
void TestLogViewFollow::editsStayAndGrowthComesAfter()
{
    const auto dialog = open("Varnel 10.2\r\nDocumenting Web");
    QTRY_VERIFY(dialog->isReady());
    LogTextView* view = viewOf(*dialog);
    view->setFocus();
    // Puts the caret at column 11, the end of "Varnel 10.2".
    view->select({{}, 11}, {{}, 11});
    QTest::keyClicks(view, "!");
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // Types at the end of the unfinished row "Documenting Web".
    QTest::keyClicks(view, "?");
    QCOMPARE(shown(*view), QStringLiteral("Varnel 10.2!\nDocumenting Web?"));
    // The engine goes on with the same row; " site" must come after the user's "?".
    QVERIFY(appendTo(path(), " site\r\nDocumentation of project Web 00:00:09.\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(shown(*view),
                              QStringLiteral("Varnel 10.2!\nDocumenting Web? site\nDocumentation of project Web 00:00:09.\n"),
                              kWaitMs);
    QVERIFY(appendTo(path(), "Done\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(*view).endsWith(QStringLiteral("00:00:09.\nDone\n")), kWaitMs);
    QVERIFY(shown(*view).startsWith(QStringLiteral("Varnel 10.2!\nDocumenting Web? site\n")));
}

void TestLogViewFollow::characterSplitAcrossWrites_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8, two bytes") << 1252 << QByteArray("start\r\nh\xC3") << QByteArray("\xA9llo\r\n")
                                      << QStringLiteral("start\nh\u00E9llo\n");
    QTest::newRow("UTF-8, four bytes") << 1252 << QByteArray("start\r\nx\xF0\x9F") << QByteArray("\x98\x80y\r\n")
                                       << QStringLiteral("start\nx\U0001F600y\n");
    QTest::newRow("932 pair") << 932 << QByteArray("\x95\x5C\r\nx\x95") << QByteArray("\x5C\r\n")
                              << QStringLiteral("\u8868\nx\u8868\n");
}

// A character the engine writes in two pieces shows whole once its second piece comes, and never
// as other characters meanwhile.
void TestLogViewFollow::characterSplitAcrossWrites()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, text);
    // The dialog opens on the first line only; the rest of `first`, ending in a split character,
    // is appended afterwards.
    const qsizetype cut = first.indexOf('\n') + 1;
    const auto dialog = open(first.left(cut), CodePage::windows(codePage));
    QTRY_VERIFY(dialog->isReady());
    LogTextView* view = viewOf(*dialog);
    QVERIFY(appendTo(path(), first.mid(cut)));
    const QString before = text.left(text.indexOf(QLatin1Char('\n')) + 2);
    QTRY_COMPARE_WITH_TIMEOUT(shown(*view), before, kWaitMs);
    // Two poll periods pass, so the held bytes have had their chance to appear and must still be
    // absent.
    QTest::qWait(2 * LogFollower::kPollMs);
    QCOMPARE(shown(*view), before);
    QVERIFY(appendTo(path(), second));
    QTRY_COMPARE_WITH_TIMEOUT(shown(*view), text, kWaitMs);
}

// A log that was UTF-8 until a byte that is not: read again in the engine's code page, the caret and
// the selection where their bytes were, and the status line's time text with them.
void TestLogViewFollow::verdictChangesPartWay()
{
    const auto dialog = open("na\xC3\xAFve\r\nsecond\r\nDocumentation of project Web 4 min \xC3\xA9.\r\n");
    QTRY_VERIFY(dialog->isReady());
    LogTextView* view = viewOf(*dialog);
    // The log so far is valid UTF-8, so C3 AF reads as ï.
    QCOMPARE(view->document().rowText({}), QStringLiteral("na\u00EFve"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->status(), QStringLiteral("Time Taken: 4 min \u00E9       Documentation Completed?: Yes"),
                              kWaitMs);
    // Columns 1 to 3, "aï", span bytes 1 to 4 because ï takes two bytes.
    view->select({{}, 1}, {{}, 3}); // "aï": bytes 1 to 4
    // A lone 0xE9 is not UTF-8, so the whole log is read again in 1252.
    QVERIFY(appendTo(path(), "caf\xE9\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(view->document().rowText({}), QStringLiteral("na\u00C3\u00AFve"), kWaitMs);
    QCOMPARE(shown(*view),
             QStringLiteral("na\u00C3\u00AFve\nsecond\nDocumentation of project Web 4 min \u00C3\u00A9.\ncaf\u00E9\n"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->status(),
                              QStringLiteral("Time Taken: 4 min \u00C3\u00A9       Documentation Completed?: Yes"), kWaitMs);
    // The selection kept its bytes, which in 1252 are three characters.
    QCOMPARE(view->selectedText(), QStringLiteral("a\u00C3\u00AF"));
    QCOMPARE(byteOfPlace(view->document().bytes(), view->cursorPosition()), 4);
}

// The status follows the completion line, written in two pieces, at once and by the same rule.
void TestLogViewFollow::statusFollowsTheCompletionLine()
{
    const auto dialog = open(numberedLines(0, 200));
    QTRY_VERIFY(dialog->isReady());
    QCOMPARE(dialog->status(), kNotCompleted);
    // Half of the completion line: the phrase is already there, but its time is not finished yet.
    QVERIFY(appendTo(path(), "12:02:05 Documentation of project Web 00:0"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->status(), QStringLiteral("Time Taken: Unknown       Documentation Completed?: Yes"),
                              kWaitMs);
    // Completes the time, so the status takes it.
    QVERIFY(appendTo(path(), "2:05.\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->status(), QStringLiteral("Time Taken: 00:02:05       Documentation Completed?: Yes"),
                              kWaitMs);
    // A later completion line replaces the time shown.
    QVERIFY(appendTo(path(), "Documentation of project Web 00:02:06.\r\nDone\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->status(), QStringLiteral("Time Taken: 00:02:06       Documentation Completed?: Yes"),
                              kWaitMs);
}

void TestLogViewFollow::logStartedAnewShowsAnew_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("status"); // once the change is shown
    QTest::newRow("truncated, then written") << "truncate" << kNotCompleted;
    QTest::newRow("written afresh in place, longer, same first lines") << "rewrite" << kNotCompleted;
    QTest::newRow("replaced by a longer file, same first lines") << "replace" << kNotCompleted;
    // A deleted log shows this status instead of a summary.
    QTest::newRow("deleted") << "delete" << "Unable to open log file.";
    QTest::newRow("deleted, then back") << "back" << kNotCompleted;
    QTest::newRow("empty, then its first bytes") << "first" << kNotCompleted;
}

// No row and no summary of the old log stay, the edits go, and nothing crashes.
void TestLogViewFollow::logStartedAnewShowsAnew()
{
    QFETCH(QString, change);
    QFETCH(QString, status);
    // The old log ends with a completion line; the fresh one has none and is longer, so its status
    // is kNotCompleted. Both start with the same first lines until "Run two".
    const QByteArray old = "Varnel 10.2\r\n" + numberedLines(0, 3000) + "Documentation of project Web 00:00:01.\r\nDone\r\n";
    const QByteArray fresh = "Varnel 10.2\r\n" + numberedLines(0, 10) + "Run two\r\n" + numberedLines(10, 4000);
    // The "first" row starts from an empty log.
    const auto dialog = open(change == QLatin1String("first") ? QByteArray() : old);
    QTRY_VERIFY(dialog->isReady());
    LogTextView* view = viewOf(*dialog);
    view->setFocus();
    // An edit made before the change; it must be gone once the new log shows.
    QTest::keyClicks(view, "edit ");
    if (change == QLatin1String("truncate")) {
        QVERIFY(QFile::resize(path(), 0));
        // Gives the dialog a chance to see the empty file before the new bytes come.
        QTest::qWait(50);
        QVERIFY(appendTo(path(), fresh));
    } else if (change == QLatin1String("rewrite")) {
        QVERIFY(writeFile(path(), fresh));
    } else if (change == QLatin1String("replace")) {
        const QString other = folder_.filePath(QStringLiteral("Web.new"));
        QVERIFY(writeFile(other, fresh));
        // The new file takes the log's name in a single call.
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path()).constData()) == 0);
    } else if (change == QLatin1String("first")) {
        // An empty log shows the edit before the placeholder text.
        QCOMPARE(shown(*view), QStringLiteral("edit <unable to read contents of log file>"));
        QVERIFY(appendTo(path(), fresh));
    } else {
        QVERIFY(QFile::remove(path()));
        if (change == QLatin1String("back")) {
            // Waits until the dialog has seen the deletion before the log comes back.
            QTRY_COMPARE_WITH_TIMEOUT(dialog->status(), QStringLiteral("Unable to open log file."), kWaitMs);
            QVERIFY(writeFile(path(), fresh));
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(dialog->status(), status, kWaitMs);
    if (change == QLatin1String("delete")) {
        QCOMPARE(shown(*view), QStringLiteral("<unable to read contents of log file>"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(*view).contains(QStringLiteral("Run two")), kWaitMs);
    // The fresh log is ASCII, so Latin-1 decoding gives its text; only the CR LF pairs change to
    // "\n".
    QCOMPARE(shown(*view), QString::fromLatin1(fresh).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // No characters of the old log or of the edit may be left counted.
    QCOMPARE(view->document().characterCount(), shown(*view).size());
}

QTEST_MAIN(TestLogViewFollow)
#include "tst_logview_follow.moc"
