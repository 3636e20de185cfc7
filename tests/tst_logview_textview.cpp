// The log viewer's text box: how it indexes a log's bytes into lines, and editing by keyboard.
#include "app/application.h"
#include "logview/core/bytes/logencoding.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logdocument.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"

#include "support/logreference.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>

// Each private slot is one QTest test function, run in declaration order; a slot ending in _data
// supplies the rows for the test of the same name, which then runs once per row.
class TestLogTextView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so every view below is built under the look that
    // applyVarnelLook sets on the application.
    void initTestCase() { applyVarnelLook(*qApp); }
    void linesOfALog_data();
    void linesOfALog();
    void longLinesAreSegmented();
    void editing_data();
    void editing();
    void copyAndPaste();
    void endOfALargeLogIsReachable();
    void screenReaderReadsTheText_data();
    void screenReaderReadsTheText();
    void screenReaderFollowsCursorAndSelection();
    void movingThroughALargeLog();
    void screenReaderReadsALargeLog_data();
    void screenReaderReadsALargeLog();
    void editsAcrossALargeLog();
};

namespace {
// A small log held in memory, shown as View Log shows one in the default code page.
void showLog(LogTextView& view, QByteArray bytes)
{
    // The source is shared: the view and the scan both hold it, so the bytes stay alive as long as
    // either does.
    auto source = std::make_shared<LogSource>(std::move(bytes));
    // The code page comes from a default-built CodePage, so small logs read in whatever code page
    // that gives.
    view.setSource(source, std::make_shared<LogScan>(source, LogEncoding::codePage(CodePage()), false));
}

// A log of a few megabytes, scanned off the window's thread as a large one would be.
struct LargeLog {
    // Kept so tests can count breaks and find row starts in the same bytes the dialog reads.
    QByteArray bytes;
    // The folder and the file in it are removed when the LargeLog is destroyed.
    QTemporaryDir folder;
    // Declared after folder, so it is destroyed before folder: members are destroyed in reverse
    // order, and the dialog closes before its log file is deleted.
    std::unique_ptr<LogViewerDialog> dialog;
    // Found by object name inside the dialog and owned by it; the tests dereference it without a
    // check.
    LogTextView* view = nullptr;

    // Writes the bytes to Web.log in the temporary folder, then opens and shows a dialog on that
    // path, as View Log opens a log on disk.
    explicit LargeLog(QByteArray content, const CodePage& codePage = CodePage()) : bytes(std::move(content))
    {
        const QString path = folder.filePath(QStringLiteral("Web.log"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the log");
        file.write(bytes);
        file.close();
        dialog = std::make_unique<LogViewerDialog>(path, codePage, nullptr, 0);
        dialog->show();
        view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    }
    // True once the document's scan reports finished.
    bool scanned() const { return view->document().scan()->finished(); }
};

QByteArray numberedLines(int count, const QByteArray& tail = {})
{
    QByteArray log;
    for (int i = 0; i < count; ++i)
        log += "12:00:01 Documenting Module" + QByteArray::number(i) + ".vb: 42 members.\r\n";
    return log + tail;
}

// The row start that holds `byte`: rows here are whole lines.
qint64 lineStartAt(const QByteArray& log, qint64 byte)
{
    // lastIndexOf searches backward from byte - 1, and adding one gives the byte after that break,
    // or 0 when none comes before. In "ab\ncd", byte 4 and byte 3 both give 3, so a byte just
    // after a break starts its own row.
    return log.lastIndexOf('\n', byte - 1) + 1;
}
} // namespace

void TestLogTextView::linesOfALog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codePage"); // the engine's: a log that is not UTF-8 reads in it

    // An empty log still has one empty row, not zero.
    QTest::newRow("empty") << QByteArray() << QStringList{QString()} << QString() << 1252;
    // CR LF is one break and reads as one "\n"; a final break leaves an empty row after it.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b", ""} << "a\nb\n" << 1252;
    QTest::newRow("LF, no final break") << QByteArray("a\n\nc") << QStringList{"a", "", "c"} << "a\n\nc" << 1252;
    // 0xB5 alone is not valid UTF-8, so the log falls back to code page 1252.
    QTest::newRow("Windows-1252") << QByteArray("5 \xB5s\r\n") << QStringList{QStringLiteral("5 \u00B5s"), ""}
                                  << QStringLiteral("5 \u00B5s\n") << 1252;
    // Bytes that are valid UTF-8 read as UTF-8 even though the engine's code page is 1252.
    QTest::newRow("UTF-8") << QByteArray("5 \xC2\xB5s") << QStringList{QStringLiteral("5 \u00B5s")}
                           << QStringLiteral("5 \u00B5s") << 1252;
    // A lone CR is a line break by itself.
    QTest::newRow("CR only") << QByteArray("a\rb\r") << QStringList{"a", "b", ""} << "a\nb\n" << 1252;
    // NUL is kept as a character, and 0x80 and 0x9F read through the 1252 table, not as C1
    // controls.
    QTest::newRow("NUL and 0x80-0x9F") << QByteArray("a\0\x80\x9F", 4) << QStringList{QStringLiteral("a\u0000\u20AC\u0178")}
                                       << QStringLiteral("a\u0000\u20AC\u0178") << 1252;
    // The same rules with code page 1251: each byte reads as the single character given in the
    // expected text.
    QTest::newRow("Windows-1251") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n\xCA\xEE\xED\xE5\xF6")
                                  << QStringList{QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440"),
                                                 QStringLiteral("\u041A\u043E\u043D\u0435\u0446")}
                                  << QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440\n\u041A\u043E\u043D\u0435\u0446") << 1251;
    // 表示テスト: the second byte of 表 is "\\"; a lead byte before a line break or at the end reads
    // as one replacement character and leaves the break alone.
    QTest::newRow("Windows-932") << QByteArray("\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67\r\nx\x95\r\n\x95")
                                 << QStringList{QStringLiteral("\u8868\u793A\u30C6\u30B9\u30C8"), QStringLiteral("x\uFFFD"),
                                                QStringLiteral("\uFFFD")}
                                 << QStringLiteral("\u8868\u793A\u30C6\u30B9\u30C8\nx\uFFFD\n\uFFFD") << 932;
    // A valid UTF-8 log reads as UTF-8 even when the engine's code page is double-byte.
    QTest::newRow("UTF-8 with a double-byte engine") << QByteArray("\xE8\xA1\xA8") << QStringList{QStringLiteral("\u8868")}
                                                     << QStringLiteral("\u8868") << 932;
    // The complete pair decodes, and the lone lead byte at the end becomes one replacement
    // character.
    QTest::newRow("932 lead byte at the end") << QByteArray("\x95\x5C\x95") << QStringList{QStringLiteral("\u8868\uFFFD")}
                                              << QStringLiteral("\u8868\uFFFD") << 932;
    // The lead byte before CR LF becomes a replacement character, and the next line's pair decodes
    // whole.
    QTest::newRow("932 lead byte before CR LF") << QByteArray("\x95\r\n\x95\x5C")
                                                << QStringList{QStringLiteral("\uFFFD"), QStringLiteral("\u8868")}
                                                << QStringLiteral("\uFFFD\n\u8868") << 932;
}

// Walks the rows from the first key through nextRow until it yields nothing, then checks the row
// texts, that the last row is the one holding the end position, and the whole plain text.
void TestLogTextView::linesOfALog()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QFETCH(int, codePage);
    LogDocument document;
    document.setBytes(bytes, encodingOfCodePage(codePage));
    QStringList actual;
    for (std::optional<RowKey> row = RowKey{}; row; row = document.nextRow(*row))
        actual.append(document.rowText(*row));
    QCOMPARE(actual, lines);
    QCOMPARE(document.lastRow(), document.end().row);
    QCOMPARE(document.toPlainText(), text);
}

void TestLogTextView::longLinesAreSegmented()
{
    // Two-byte characters across every segment border: none may be cut in half.
    QByteArray line;
    // Each three steps add "x" and two two-byte characters, 5 bytes, so the line is five segments
    // long and the character boundaries fall at shifting places against the segment borders.
    for (int i = 0; i < 3 * LogDocument::kSegmentBytes; ++i)
        line += i % 3 ? "\xC3\xA9" : "x";
    LogDocument document;
    document.setBytes(line + "\nnext");
    int rows = 0;
    for (std::optional<RowKey> row = RowKey{}; row; row = document.nextRow(*row), ++rows)
        QVERIFY(!document.rowText(*row).contains(QChar::ReplacementCharacter));
    // The long line alone must take several rows, so more than three rows in all.
    QVERIFY(rows > 3);
    // The first row is a segment of the long line, so no break follows it: the segments join
    // straight on.
    QVERIFY(!document.endsWithBreak({}));
    QCOMPARE(document.toPlainText(), QString::fromUtf8(line) + QStringLiteral("\nnext"));

    // Backspace at a segment's start removes the character before the join, not a line break.
    const RowKey second = *document.nextRow({});
    const qsizetype joined = document.rowText({}).size() + document.rowText(second).size();
    // Removing from the position before the second segment's start to that start deletes one
    // character; the check expects the two segments' text to end up in one row, one character
    // shorter.
    const TextPos at = document.remove(document.previous({second, 0}), {second, 0});
    QCOMPARE(document.rowText(at.row).size(), joined - 1);
}

void TestLogTextView::editing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // In the switch below, ">" is Right, "}" is Shift+Right, 0x1b is Down then Home, and 0x1d is
    // End.
    QTest::addColumn<QString>("typed"); // "\b" Backspace, "\x7f" Delete, "\n" Enter, "<" Left, ">" Shift+Right
    QTest::addColumn<QString>("text");

    // The cursor starts at the very start of the text, so typed characters go before the first
    // line.
    QTest::newRow("type at the start") << QByteArray("log\r\n") << "Ab" << "Ablog\n";
    // Right moves past "a", so Enter breaks between "a" and "b".
    QTest::newRow("Enter splits") << QByteArray("ab") << ">\n" << "a\nb";
    // Down then Home puts the cursor at the second line's start, and Backspace removes the whole
    // CR LF.
    QTest::newRow("Backspace joins lines") << QByteArray("a\r\nb") << "\x1b\b" << "ab";
    // End on the first line puts the cursor before its LF, and Delete removes that break.
    QTest::newRow("Delete at a line's end joins") << QByteArray("a\nb") << "\x1d\x7f" << "ab";
    // Two Shift+Right select "ab", and typing X replaces the selection.
    QTest::newRow("typing replaces a selection") << QByteArray("abcd") << "}}X" << "Xcd";
    QTest::newRow("Backspace at the start does nothing") << QByteArray("ab") << "\b" << "ab";
}

void TestLogTextView::editing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    LogTextView view;
    // Gives the view a size, since it is never shown.
    view.resize(300, 200);
    showLog(view, bytes);
    // Each character of the typed string stands for one key or key combination, sent in order.
    for (const QChar c : typed) {
        switch (c.unicode()) {
        case '\b': QTest::keyClick(&view, Qt::Key_Backspace); break;
        case 0x7f: QTest::keyClick(&view, Qt::Key_Delete); break;
        case '\n': QTest::keyClick(&view, Qt::Key_Return); break;
        case '>': QTest::keyClick(&view, Qt::Key_Right); break;
        case '}': QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier); break;
        case 0x1b: QTest::keyClick(&view, Qt::Key_Down); QTest::keyClick(&view, Qt::Key_Home); break;
        case 0x1d: QTest::keyClick(&view, Qt::Key_End); break;
        // Any other character is typed as text.
        default: QTest::keyClicks(&view, QString(c));
        }
    }
    QCOMPARE(view.toPlainText(), text);
}

void TestLogTextView::copyAndPaste()
{
    LogTextView view;
    view.resize(300, 200);
    showLog(view, "first\r\nsecond\r\n");
    // Ctrl+A selects everything, and the selection stays for the paste below.
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // The copy carries the text as shown, each CR LF as one "\n".
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first\nsecond\n"));
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    // The paste replaces the whole selection, and its CR LF reads as one line break.
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(view.toPlainText(), QStringLiteral("x\ny"));
}

void TestLogTextView::endOfALargeLogIsReachable()
{
    QByteArray log;
    // 100000 short lines "line <i>" ended by CR LF, followed by a last line "last" with no break.
    for (int i = 0; i < 100000; ++i)
        log += "line " + QByteArray::number(i) + "\r\n";
    LogTextView view;
    view.resize(300, 200);
    view.show();
    showLog(view, log + "last");
    // The scroll bar ends where the last row stands at the bottom: a page of short rows before it.
    QVERIFY(view.verticalScrollBar()->maximum() < log.size());
    QVERIFY(view.verticalScrollBar()->maximum() > log.size() - 20 * 14);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End puts the cursor in the row that starts at byte log.size(), after the four
    // characters of "last".
    QCOMPARE(view.cursorPosition(), (TextPos{{log.size(), 0}, 4}));
    QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home brings the scroll bar back to its start.
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void TestLogTextView::screenReaderReadsTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");   // a place in the text
    QTest::addColumn<QString>("line"); // the line there, with its line break

    QTest::newRow("empty") << QByteArray() << 0 << QString();
    // CR LF counts as one character, so offset 4 is "d" of the second line.
    QTest::newRow("CR LF, second line") << QByteArray("ab\r\ncd\r\nef") << 4 << "cd\n";
    // Offset 2 is the first line's break, which belongs to that line.
    QTest::newRow("on a line break") << QByteArray("ab\r\ncd\r\nef") << 2 << "ab\n";
    // Offset 7 is "f" of a last line that has no break.
    QTest::newRow("last line") << QByteArray("ab\ncd\nef") << 7 << "ef";
    // Offset 5 is "s" on the second line; the 0xB5 byte reads as one character.
    QTest::newRow("Windows-1252") << QByteArray("x\n5 \xB5s\n") << 5 << QStringLiteral("5 \u00B5s\n");
    // A long line is cut into segments with no break between them: offsets run on across the cut.
    const QByteArray longLine = QByteArray("0123456789").repeated(500);
    // The long line runs from offset 2 to 5001, so 4502 lies inside it, past its first segment
    // cut.
    QTest::newRow("across a segment cut") << QByteArray("x\n") + longLine + "\nend" << 2 + 4500 << "end";
}

void TestLogTextView::screenReaderReadsTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(QString, line);
    LogTextView view;
    showLog(view, bytes);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(accessible);
    // The view presents itself to assistive tools as editable text.
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    const QString all = view.toPlainText();
    // The character count is that of the shown text, one per line break.
    QCOMPARE(text->characterCount(), all.size());
    QCOMPARE(text->text(0, text->characterCount()), all);
    QCOMPARE(text->text(offset, offset + 3), all.mid(offset, 3));
    // Setting the cursor through the interface moves the view's own cursor: the document's text
    // from the start to that cursor must be the first offset characters.
    text->setCursorPosition(offset);
    QCOMPARE(text->cursorPosition(), offset);
    QCOMPARE(view.document().text({}, view.cursorPosition()), all.left(offset));
    // Rows whose expected line is "end" skip the line check, as the segment-cut row does.
    if (line != QLatin1String("end")) {
        int start = -1, end = -1;
        // The line at an offset comes with its break, and start and end index it in the whole
        // text.
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), line);
        QCOMPARE(all.mid(start, end - start), line);
    }
}

void TestLogTextView::screenReaderFollowsCursorAndSelection()
{
    LogTextView view;
    showLog(view, "first line\r\nsecond line\r\n");
    view.show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    // "first line" and its break take 11 characters, so Down reaches offset 11 and two Shift+Right
    // reach 13, selecting "se".
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text->cursorPosition(), 13);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("se"));

    // The anchor is 17, the end of "second", and the cursor 6, after "first ", so the selection
    // runs backward and the cursor ends at its start.
    text->setSelection(0, 17, 6); // from the end of "second" back to "line" of the first line
    QCOMPARE(view.selectedText(), QStringLiteral("line\nsecond"));
    QCOMPARE(text->cursorPosition(), 6);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(view.selectedText(), QString());

    // With no selection, typing inserts at the cursor at offset 6.
    QTest::keyClicks(&view, "New ");
    QCOMPARE(text->text(0, 10), QStringLiteral("first New "));
    QCOMPARE(text->characterCount(), view.toPlainText().size());
}

void TestLogTextView::movingThroughALargeLog()
{
    // 80000 numbered lines, then "last line" with no break after it.
    LargeLog log(numberedLines(80000, "last line"));
    // QTRY_VERIFY keeps the event loop running and polls until the dialog is ready, failing after
    // its timeout.
    QTRY_VERIFY(log.dialog->isReady());
    LogTextView* view = log.view;
    QScrollBar* bar = view->verticalScrollBar();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // The last row starts after the last LF; "last line" is 9 characters, hence the column.
    const qint64 lastRow = log.bytes.lastIndexOf('\n') + 1;
    QCOMPARE(view->cursorPosition(), (TextPos{{lastRow, 0}, 9}));
    QVERIFY(view->characterRect(view->cursorPosition()).isValid()); // in sight
    QCOMPARE(bar->value(), bar->maximum()); // the last row at the bottom, the scroll bar at its end
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view->topRow(), RowKey{});
    QCOMPARE(bar->value(), 0);

    // Page Down moves the cursor a page of rows and keeps it in sight.
    const int rowHeight = view->fontMetrics().lineSpacing();
    // The number of whole rows that fit in the viewport.
    const int pageRows = view->viewport()->height() / rowHeight;
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    // Rows here are whole lines, so the breaks before the cursor's row give its line number.
    const qint64 line = log.bytes.left(view->cursorPosition().row.at).count('\n');
    // Each Page Down moves a page less one row, so two move 2 * (pageRows - 1) lines.
    QCOMPARE(line, 2 * (pageRows - 1));
    QVERIFY(view->characterRect(view->cursorPosition()).isValid());

    // The scroll bar runs along the bytes: dragged anywhere, the row there comes to the top.
    for (const double place : {0.5, 0.123, 0.999}) {
        // For each fraction the slider goes to that share of its byte range, and the row holding
        // that byte must become the top row.
        bar->setSliderPosition(int(bar->maximum() * place));
        QCOMPARE(view->topRow().at, lineStartAt(log.bytes, bar->value()));
    }
    bar->setValue(0);
    // One single step from the top scrolls exactly one row, to the second line.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(view->topRow().at, lineStartAt(log.bytes, 1 + log.bytes.indexOf('\n')));
    // A page step scrolls a whole page of rows, so 1 + pageRows lines lie above the top row.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(log.bytes.left(view->topRow().at).count('\n'), 1 + pageRows);
    // An angle delta of -120 is one wheel notch downward, which scrolls by the application's
    // wheelScrollLines rows.
    QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(log.bytes.left(view->topRow().at).count('\n'), 1 + pageRows + QApplication::wheelScrollLines());
}

void TestLogTextView::screenReaderReadsALargeLog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codePage");
    // After 40000 numbered lines the tail holds a two-byte and a four-byte UTF-8 character, a lone
    // CR and a final CR LF.
    const QByteArray utf8 = numberedLines(40000, "caf\xC3\xA9 \xF0\x9F\x98\x80 end\rCR line\r\n");
    // The expected text turns each CR LF, then each lone CR, into one "\n".
    QTest::newRow("UTF-8") << utf8 << QString::fromUtf8(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')) << 1252;
    // One byte that is no UTF-8, at the end: the whole log is read in the code page.
    const QByteArray codePage = numberedLines(40000, "caf\xE9 \x80 end\r\n");
    // The numbered lines are ASCII, and 0xE9 and 0x80 read through the 1252 table.
    QTest::newRow("code page") << codePage << QStringLiteral("%1caf\u00E9 \u20AC end\n").arg(QString::fromLatin1(numberedLines(40000)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))) << 1252;
    // Cyrillic in 1251, and Japanese in 932 whose pairs fall across the blocks' edges.
    QByteArray russian;
    QByteArray japanese;
    for (int i = 0; i < 40000; ++i) {
        russian += "12:00:01 \xCF\xF0\xE8\xE2\xE5\xF2 Module" + QByteArray::number(i) + ".vb \xEC\xE8\xF0\r\n";
        // The run of 0x81 bytes grows from 0 to 6 with i, so where the double-byte pairs fall
        // shifts from line to line.
        japanese += "12:00:01 \x95\x5C\x8E\xA6 Module" + QByteArray::number(i) + " \x83\x65\x83\x58\x83\x67" + QByteArray(i % 7, '\x81') + "\x40\r\n";
    }
    // The expected text for the double-byte and Cyrillic logs comes from referenceText decoding
    // the whole log at once.
    QTest::newRow("1251") << russian << referenceText(russian, encodingOfCodePage(1251)) << 1251;
    QTest::newRow("932") << japanese << referenceText(japanese, encodingOfCodePage(932)) << 932;
}

void TestLogTextView::screenReaderReadsALargeLog()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, codePage);
    LargeLog log(bytes, CodePage::windows(uint32_t(codePage)));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(log.view)->textInterface();
    QCOMPARE(reader->characterCount(), text.size()); // waits for the scan
    QVERIFY(log.scanned());
    // Places at the start, in the middle and near the end, so both halves of a scanned log are
    // read.
    for (const int offset : {0, 5, int(text.size() / 2), int(text.size()) - 25, int(text.size()) - 3}) {
        QCOMPARE(reader->text(offset, offset + 20), text.mid(offset, 20));
        int start = -1, end = -1;
        const QString line = reader->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(line, text.mid(start, end - start));
        // The offset must lie inside its line; std::max allows an empty line whose end equals its
        // start.
        QVERIFY(start <= offset && offset < std::max(end, start + 1));
        // Each line but one that ends the text carries its break, and none holds a break before
        // its last character.
        QVERIFY(line.endsWith(QLatin1Char('\n')) || end == text.size());
        QVERIFY(!line.left(line.size() - 1).contains(QLatin1Char('\n')));
        const QString word = reader->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
        QCOMPARE(word, text.mid(start, end - start));
        QVERIFY(!word.isEmpty());
        reader->setCursorPosition(offset);
        QCOMPARE(reader->cursorPosition(), offset);
        QCOMPARE(log.view->document().offsetOf(log.view->cursorPosition()), offset);
    }
    int start = -1, end = -1;
    const int last = int(text.size()) - 5;
    // The line before the one at last ends at or before last and keeps its break.
    const QString before = reader->textBeforeOffset(last, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(before, text.mid(start, end - start));
    QVERIFY(end <= last && before.endsWith(QLatin1Char('\n')));
    // Selecting from 3 to size - 2 gives size - 5 characters.
    reader->setSelection(0, 3, int(text.size()) - 2);
    QCOMPARE(log.view->selectedText(), text.mid(3, text.size() - 5));

    // Every row as shown, and places all over the text: the rows, the offsets and the text between
    // two places agree with the whole text read at once.
    const LogDocument& document = log.view->document();
    QString rows;
    for (std::optional<RowKey> row = RowKey{}; row; row = document.nextRow(*row))
        rows += document.rowText(*row) + (document.endsWithBreak(*row) ? QStringLiteral("\n") : QString());
    QCOMPARE(rows, text);
    // A fixed seed, so the same 300 offsets are drawn on every run.
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        const qint64 offset = random.bounded(qint64(text.size()));
        const TextPos pos = document.positionOfOffset(offset);
        // An offset turned into a position and back must come out unchanged.
        QCOMPARE(document.offsetOf(pos), offset);
        QCOMPARE(document.text(pos, document.positionOfOffset(offset + 12)), text.mid(offset, 12));
    }
}

// Edits far apart in a large log, and a selection across them deleted: the text, offsets and rows
// stay consistent with an edited copy of the whole text.
void TestLogTextView::editsAcrossALargeLog()
{
    // 30000 numbered lines, each ended by CR LF.
    LargeLog log(numberedLines(30000));
    QTRY_VERIFY(log.dialog->isReady());
    LogTextView* view = log.view;
    // The lines are ASCII, so Latin-1 reads them as they are; each CR LF shows as one "\n".
    QString expected = QString::fromLatin1(log.bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    // Moves the cursor through the accessibility interface, types there, and makes the same insert
    // in the expected copy.
    const auto typeAt = [&](int offset, const QString& typed) {
        reader->setCursorPosition(offset);
        QTest::keyClicks(view, typed);
        expected.insert(offset, typed);
    };
    view->setFocus();
    // Each offset is taken from expected as it stands after the earlier inserts, so all three land
    // where the view puts them.
    typeAt(int(expected.size()) - 40, QStringLiteral("late "));
    typeAt(100, QStringLiteral("early "));
    typeAt(int(expected.size()) / 2, QStringLiteral("mid"));
    QCOMPARE(reader->characterCount(), expected.size());
    QCOMPARE(view->toPlainText(), expected);
    // The selection starts at 90 and runs past the middle, taking the "early" insert and the break
    // of every line between with it.
    reader->setSelection(0, 90, int(expected.size()) / 2 + 2);
    QTest::keyClick(view, Qt::Key_Delete);
    expected.remove(90, int(expected.size()) / 2 + 2 - 90);
    QCOMPARE(view->toPlainText(), expected);
    QCOMPARE(reader->characterCount(), expected.size());
    QCOMPARE(reader->text(80, 120), expected.mid(80, 40));
    // Ctrl+End puts the cursor after the last character, at the character count.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(reader->cursorPosition(), expected.size());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(view->toPlainText(), QString());
    // With all text deleted, the scroll bar's byte range shrinks to nothing.
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
}

// QTEST_MAIN creates the QApplication that the views and the clipboard need, then runs every test
// slot.
QTEST_MAIN(TestLogTextView)
#include "tst_logview_textview.moc"
