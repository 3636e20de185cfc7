// The log viewer's text box: how it indexes a log's bytes into lines, and editing by keyboard.
#include "app/application.h"
#include "results/logviewer_document.h"
#include "results/logviewer_textview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

// Drives LogDocument directly for line indexing, and LogTextView through simulated keys, the
// clipboard and the accessibility interface.
class TestLogTextView : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
};

void TestLogTextView::linesOfALog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");

    // Even empty bytes give one empty row, and a final break gives a trailing empty row.
    QTest::newRow("empty") << QByteArray() << QStringList{QString()} << QString();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b", ""} << "a\nb\n";
    QTest::newRow("LF, no final break") << QByteArray("a\n\nc") << QStringList{"a", "", "c"} << "a\n\nc";
    // The lone 0xB5 byte is not valid UTF-8 and is read as Windows-1252, while the UTF-8 row
    // reaches the same character from two bytes.
    QTest::newRow("Windows-1252") << QByteArray("5 \xB5s\r\n") << QStringList{QStringLiteral("5 \u00B5s"), ""}
                                  << QStringLiteral("5 \u00B5s\n");
    QTest::newRow("UTF-8") << QByteArray("5 \xC2\xB5s") << QStringList{QStringLiteral("5 \u00B5s")}
                           << QStringLiteral("5 \u00B5s");
    // A lone CR also ends a line.
    QTest::newRow("CR only") << QByteArray("a\rb\r") << QStringList{"a", "b", ""} << "a\nb\n";
    // The explicit length 4 keeps the NUL byte. Bytes 0x80 to 0x9F come out as the code page's
    // characters, not as control codes.
    QTest::newRow("NUL and 0x80-0x9F") << QByteArray("a\0\x80\x9F", 4) << QStringList{QStringLiteral("a\u0000\u20AC\u0178")}
                                       << QStringLiteral("a\u0000\u20AC\u0178");
}

void TestLogTextView::linesOfALog()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    LogDocument document;
    document.setBytes(bytes);
    QStringList actual;
    // Rows are walked from the default key until nextRow gives an empty optional.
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
    // Two of every three steps add a two-byte character, so the line holds 5 × kSegmentBytes bytes
    // and segment borders fall inside characters.
    for (int i = 0; i < 3 * LogDocument::kSegmentBytes; ++i)
        line += i % 3 ? "\xC3\xA9" : "x";
    LogDocument document;
    document.setBytes(line + "\nnext");
    int rows = 0;
    for (std::optional<RowKey> row = RowKey{}; row; row = document.nextRow(*row), ++rows)
        QVERIFY(!document.rowText(*row).contains(QChar::ReplacementCharacter));
    // The line gives about five segments, plus the "next" row, so there are more than three rows.
    QVERIFY(rows > 3);
    // The first row ends at a segment cut, not at a line break.
    QVERIFY(!document.endsWithBreak({}));
    QCOMPARE(document.toPlainText(), QString::fromUtf8(line) + QStringLiteral("\nnext"));

    // Backspace at a segment's start removes the character before the join, not a line break.
    const RowKey second = *document.nextRow({});
    const qsizetype joined = document.rowText({}).size() + document.rowText(second).size();
    // Removing from just before the second segment's start up to it deletes the first segment's
    // last character. The two segments then join into one row that is one character shorter.
    const TextPos at = document.remove(document.previous({second, 0}), {second, 0});
    QCOMPARE(document.rowText(at.row).size(), joined - 1);
}

void TestLogTextView::editing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed"); // "\b" Backspace, "\x7f" Delete, "\n" Enter, "<" Left, ">" Shift+Right
    QTest::addColumn<QString>("text");

    // Besides the keys named above, 0x1b is Down then Home, 0x1d is End, and "}" is Shift+Right.
    QTest::newRow("type at the start") << QByteArray("log\r\n") << "Ab" << "Ablog\n";
    QTest::newRow("Enter splits") << QByteArray("ab") << ">\n" << "a\nb";
    // Down and Home reach the second line's start, and Backspace removes the CR LF as one break.
    QTest::newRow("Backspace joins lines") << QByteArray("a\r\nb") << "\x1b\b" << "ab";
    QTest::newRow("Delete at a line's end joins") << QByteArray("a\nb") << "\x1d\x7f" << "ab";
    // Two Shift+Right presses select "ab", and typing X replaces them.
    QTest::newRow("typing replaces a selection") << QByteArray("abcd") << "}}X" << "Xcd";
    QTest::newRow("Backspace at the start does nothing") << QByteArray("ab") << "\b" << "ab";
}

void TestLogTextView::editing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    LogTextView view;
    view.resize(300, 200);
    view.setContent(bytes);
    for (const QChar c : typed) {
        switch (c.unicode()) {
        case '\b': QTest::keyClick(&view, Qt::Key_Backspace); break;
        case 0x7f: QTest::keyClick(&view, Qt::Key_Delete); break;
        case '\n': QTest::keyClick(&view, Qt::Key_Return); break;
        case '>': QTest::keyClick(&view, Qt::Key_Right); break;
        case '}': QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier); break;
        case 0x1b: QTest::keyClick(&view, Qt::Key_Down); QTest::keyClick(&view, Qt::Key_Home); break;
        case 0x1d: QTest::keyClick(&view, Qt::Key_End); break;
        // Any other character is typed as text at the cursor.
        default: QTest::keyClicks(&view, QString(c));
        }
    }
    QCOMPARE(view.toPlainText(), text);
}

void TestLogTextView::copyAndPaste()
{
    LogTextView view;
    view.resize(300, 200);
    view.setContent("first\r\nsecond\r\n");
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // CR LF is held as one break, so the copied text has "\n" only.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first\nsecond\n"));
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    // Select all is still active, so the paste replaces everything, and its CR LF becomes "\n".
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(view.toPlainText(), QStringLiteral("x\ny"));
}

void TestLogTextView::endOfALargeLogIsReachable()
{
    QByteArray log;
    // 100000 CR LF lines are followed by an unterminated "last" line.
    for (int i = 0; i < 100000; ++i)
        log += "line " + QByteArray::number(i) + "\r\n";
    LogTextView view;
    view.resize(300, 200);
    view.show();
    view.setContent(log + "last");
    // The scroll range counts bytes: its maximum is the byte where the last row starts.
    QCOMPARE(view.verticalScrollBar()->maximum(), log.size());
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End puts the cursor on the row starting at byte log.size(), after the four characters
    // of "last".
    QCOMPARE(view.cursorPosition(), (TextPos{{log.size(), 0}, 4}));
    QVERIFY(view.verticalScrollBar()->value() > log.size() - 20 * 14);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home scrolls back to the top.
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void TestLogTextView::screenReaderReadsTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");   // a place in the text
    QTest::addColumn<QString>("line"); // the line there, with its line break

    QTest::newRow("empty") << QByteArray() << 0 << QString();
    // Offsets count the text with each CR LF as one "\n". In "ab\ncd\nef", offset 4 is "d", on the
    // line "cd\n".
    QTest::newRow("CR LF, second line") << QByteArray("ab\r\ncd\r\nef") << 4 << "cd\n";
    // Offset 2, the break itself, belongs to the line it ends.
    QTest::newRow("on a line break") << QByteArray("ab\r\ncd\r\nef") << 2 << "ab\n";
    QTest::newRow("last line") << QByteArray("ab\ncd\nef") << 7 << "ef";
    QTest::newRow("Windows-1252") << QByteArray("x\n5 \xB5s\n") << 5 << QStringLiteral("5 \u00B5s\n");
    // A long line is cut into segments with no break between them: offsets run on across the cut.
    const QByteArray longLine = QByteArray("0123456789").repeated(500);
    // The long line starts at offset 2, so 4502 lies inside it. The "end" value marks that the
    // line check is skipped.
    QTest::newRow("across a segment cut") << QByteArray("x\n") + longLine + "\nend" << 2 + 4500 << "end";
}

void TestLogTextView::screenReaderReadsTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(QString, line);
    LogTextView view;
    view.setContent(bytes);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    const QString all = view.toPlainText();
    QCOMPARE(text->characterCount(), all.size());
    QCOMPARE(text->text(0, text->characterCount()), all);
    // Three characters from the offset must match, including across a segment cut.
    QCOMPARE(text->text(offset, offset + 3), all.mid(offset, 3));
    text->setCursorPosition(offset);
    QCOMPARE(text->cursorPosition(), offset);
    // The cursor set through the interface must land where the first offset characters end.
    QCOMPARE(view.document().text({}, view.cursorPosition()), all.left(offset));
    if (line != QLatin1String("end")) {
        int start = -1, end = -1;
        // The returned start and end must frame the same line in the plain text.
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), line);
        QCOMPARE(all.mid(start, end - start), line);
    }
}

void TestLogTextView::screenReaderFollowsCursorAndSelection()
{
    LogTextView view;
    view.setContent("first line\r\nsecond line\r\n");
    view.show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    // Down puts the cursor at offset 11, after "first line" and its break. Two Shift+Right presses
    // then move it to 13 and select "se".
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text->cursorPosition(), 13);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("se"));

    text->setSelection(0, 17, 6); // from the end of "second" back to "line" of the first line
    QCOMPARE(view.selectedText(), QStringLiteral("line\nsecond"));
    // The cursor sits at the selection's second offset, 6, so the selection runs backwards from
    // 17.
    QCOMPARE(text->cursorPosition(), 6);
    // Removing the selection keeps the cursor at 6.
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(view.selectedText(), QString());

    // Typing at offset 6 inserts before "line", giving "first New line".
    QTest::keyClicks(&view, "New ");
    QCOMPARE(text->text(0, 10), QStringLiteral("first New "));
    QCOMPARE(text->characterCount(), view.toPlainText().size());
}

QTEST_MAIN(TestLogTextView)
#include "tst_results_textview.moc"
