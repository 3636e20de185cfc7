// Find in the log viewer: the strip and its keys and notes, finding across a log read off the
// window's thread and in edited text, and what matches in either encoding.
#include "app/application.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logplaces.h"
#include "logview/core/find/logfind.h"
#include "logview/core/find/logpattern.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/logfindbar.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "support/logreference.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every match the byte search finds, a match starting where a character does as the scan of the
// whole log tells.
QList<QPair<qint64, qint64>> matchesOf(const LogPattern& pattern, const QByteArray& bytes, const LogEncoding& encoding)
{
    const LogScan scan(std::make_shared<LogSource>(bytes), encoding, false);
    LogPattern::StartTest starts;
    if (encoding.isDoubleByte())
        starts = [&](qint64 at) { return scan.startsDoubleByteCharacter(bytes, 0, at); };
    QList<QPair<qint64, qint64>> found;
    for (qint64 from = 0;;) {
        const std::optional<ByteMatch> m = pattern.firstIn(bytes.constData(), bytes.size(), from, bytes.size(), starts);
        if (!m)
            return found;
        found.append({m->start, m->end});
        from = m->start + 1;
    }
}

// Exactly `size` bytes of engine-like lines, with nothing that the rows below look for.
QByteArray engineLines(qint64 size)
{
    QByteArray lines = QByteArray("12:00:01 Documenting Module.vb: 42 members.\r\n").repeated(int(size / 40 + 1));
    lines.truncate(size);
    return lines;
}
} // namespace

class TestLogViewFind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyVarnelLook(*qApp); }
    void whatMatches_data();
    void whatMatches();
    void foldsAsTheLanguageFolds_data();
    void foldsAsTheLanguageFolds();
    void searchBackwardsFindsTheSame();
    void findsAcrossReadingEdges_data();
    void findsAcrossReadingEdges();
    void stripKeysAndNotes();
    void findsNearTheEndOfALargeLog();
    void findsEditedText();

private:
    QString writeLog(const QByteArray& bytes);
    QTemporaryDir folder_;
};

QString TestLogViewFind::writeLog(const QByteArray& bytes)
{
    const QString path = folder_.filePath(QStringLiteral("Web.log"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the log");
    file.write(bytes);
    return path;
}

void TestLogViewFind::whatMatches_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("encoding"); // the code page the log reads in; 65001 for UTF-8
    QTest::addColumn<int>("count"); // matches by the definition, checked so that the case means something

    const int utf8 = 65001;
    const int codePage = 1252;
    const QByteArray log = "Error: error ERROR\r\nno eRRor here\r\n";
    QTest::newRow("letters fold") << log << "error" << false << utf8 << 4;
    QTest::newRow("case must match") << log << "error" << true << utf8 << 1;
    QTest::newRow("UTF-8 e acute") << QByteArray("caf\xC3\xA9 CAF\xC3\x89 cafe") << QStringLiteral("caf\u00E9") << false << utf8 << 2;
    QTest::newRow("UTF-8 Kelvin sign folds to k") << QByteArray("k K \xE2\x84\xAA x") << "k" << false << utf8 << 3;
    QTest::newRow("UTF-8 long s between letters") << QByteArray("base ba\xC5\xBF" "e BASE") << "base" << false << utf8 << 3;
    // A replacement character the log holds as such is a character like any other; here it stands
    // before the letters whose forms differ in length, which are read back from the match's run.
    QTest::newRow("UTF-8 replacement character written in the log")
        << QByteArray("x\xEF\xBF\xBDkab \xEF\xBF\xBD\xE2\x84\xAA" "AB") << QStringLiteral("\uFFFDkab") << false << utf8 << 2;
    QTest::newRow("UTF-8 four-byte character") << QByteArray("a\xF0\x9F\x98\x80" "b a\xF0\x9F\x98\x80" "B") << QStringLiteral("a\U0001F600b") << false << utf8 << 2;
    QTest::newRow("code page e acute") << QByteArray("caf\xE9 CAF\xC9") << QStringLiteral("caf\u00E9") << false << codePage << 2;
    QTest::newRow("code page OE ligature") << QByteArray("\x8C \x9C") << QStringLiteral("\u0153") << false << codePage << 2;
    QTest::newRow("code page euro, case kept") << QByteArray("5 \x80 or 5 EUR") << QStringLiteral("5 \u20AC") << true << codePage << 1;
    QTest::newRow("code page lacks the letter") << QByteArray("abc") << QStringLiteral("\u0416") << false << codePage << 0;
    QTest::newRow("NUL and control bytes") << QByteArray("a\0b\x81" "c", 5) << QStringLiteral("b\u0081C") << false << codePage << 1;
    QRandomGenerator random(11);
    static const QByteArray pieces[] = {"ab", "AB", "\xC3\xA9", "\xC3\x89", "\xE2\x84\xAA", "k", "K", " ", "\r\n", "\xC5\xBF", "s"};
    QByteArray mixed;
    for (int i = 0; i < 40000; ++i)
        mixed += pieces[random.bounded(int(std::size(pieces)))];
    QTest::newRow("many places, folded") << mixed << QStringLiteral("k\u00E9s") << false << utf8 << -1;
    QTest::newRow("many places, case kept") << mixed << QStringLiteral("bK") << true << utf8 << -1;
    QTest::newRow("many places, code page") << mixed << QStringLiteral("\u00C3\u00A9k") << false << codePage << -1;
    // Cyrillic and Greek fold as the code page's letters.
    QTest::newRow("1251 Cyrillic folds") << QByteArray("\xCA\xEE\xED\xE5\xF6 \xEA\xEE\xED\xE5\xF6 \xCA\xCE\xCD\xC5\xD6")
                                         << QStringLiteral("\u043A\u043E\u043D\u0435\u0446") << false << 1251 << 3;
    QTest::newRow("1253 Greek folds") << QByteArray("\xF4\xDD\xEB\xEF\xF2 \xD4\xB8\xCB\xCF\xD3")
                                      << QStringLiteral("\u03A4\u0388\u039B\u039F\u03A3") << false << 1253 << 2;
    // In a double-byte page no match starts or ends inside a pair, whose second byte may be "\\" or "@".
    const QByteArray japanese = "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67 a\\b \x81\x40@"; // 表示テスト a\b 　@
    QTest::newRow("932 backslash") << japanese << "\\" << false << 932 << 1;
    QTest::newRow("932 at sign") << japanese << "@" << false << 932 << 1;
    QTest::newRow("932 word") << japanese.repeated(3) << QStringLiteral("\u8868\u793A\u30C6") << false << 932 << 3;
    QTest::newRow("932 ASCII letter after a lead byte") << QByteArray("\x83\x65" "e e") << "e" << false << 932 << 2;
    QTest::newRow("932 full-width letters fold") << QByteArray("\x82\x60\x82\x81") << QStringLiteral("\uFF41") << false << 932 << 2;
    QTest::newRow("932 lead byte at the end") << QByteArray("ab\x95") << "b" << false << 932 << 1;
    static const QByteArray doubleBytePieces[] = {"\x95\x5C", "\\", "\x81\x40", "@", "\x95", "\x82\x60", "A", "\xB1", "\r\n", " "};
    QByteArray pairs;
    for (int i = 0; i < 40000; ++i)
        pairs += doubleBytePieces[random.bounded(int(std::size(doubleBytePieces)))];
    // A byte order mark is a character wherever it stands, and Find finds it.
    QTest::newRow("UTF-8 byte order mark inside the text") << QByteArray("x\xEF\xBB\xBFy") << QStringLiteral("x\uFEFFy") << false << utf8 << 1;
    QTest::newRow("UTF-8 byte order mark alone") << QByteArray("a\xEF\xBB\xBF" "b\xEF\xBB\xBF") << QStringLiteral("\uFEFF") << false << utf8 << 2;
    // The replacement character the viewer shows for a lead byte alone or an undefined byte is found.
    QTest::newRow("932 replacement character") << QByteArray("ab\x95\r\n\xFF\x95\x5C") << QStringLiteral("\uFFFD") << false << 932 << 2;
    QTest::newRow("932 undefined pair, then an at sign") << QByteArray("\x85\x40@") << QStringLiteral("\uFFFD@") << false << 932 << 1;
    QTest::newRow("932 replacement character in a word") << QByteArray("a\x95") << QStringLiteral("a\uFFFD") << true << 932 << 1;
    QTest::newRow("932 many places") << pairs << QStringLiteral("\\@") << false << 932 << -1;
    QTest::newRow("932 many places, full-width") << pairs << QStringLiteral("\uFF41a") << false << 932 << -1;
    QTest::newRow("936 many places") << pairs << QStringLiteral("\\@") << false << 936 << -1;
    QTest::newRow("949 many places") << pairs << QStringLiteral("a\\") << false << 949 << -1;
}

void TestLogViewFind::whatMatches()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(int, encoding);
    QFETCH(int, count);
    const LogEncoding reading = encodingOfCodePage(encoding);
    const auto expected = referenceMatches(bytes, needle, matchCase, reading);
    if (count >= 0)
        QCOMPARE(expected.size(), count);
    else
        QVERIFY(expected.size() > 10);
    QCOMPARE(matchesOf(LogPattern(needle, matchCase, reading), bytes, reading), expected);
}

// In Turkish and Azerbaijani, without "Match case", İ matches i and I matches ı, and I matches i
// still, so that the engine's English stays found; every other language keeps Unicode's folding.
void TestLogViewFind::foldsAsTheLanguageFolds_data()
{
    QTest::addColumn<QString>("language"); // the user's locale
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("count");
    const QByteArray istanbul = "\xDDSTANBUL istanbul Istanbul"; // İSTANBUL in 1254
    const QByteArray isparta = "\xFDsparta ISPARTA Isparta";      // ısparta in 1254
    QTest::newRow("1254 Turkish: istanbul finds İSTANBUL") << "tr_TR" << 1254 << istanbul << "istanbul" << 3;
    QTest::newRow("1254 Turkish: İstanbul finds istanbul, not Istanbul") << "tr_TR" << 1254 << istanbul << QStringLiteral("\u0130stanbul") << 2;
    QTest::newRow("1254 Turkish: ısparta finds ISPARTA") << "tr_TR" << 1254 << isparta << QStringLiteral("\u0131sparta") << 3;
    QTest::newRow("1254 Turkish: ISPARTA finds ısparta") << "tr_TR" << 1254 << isparta << "ISPARTA" << 3;
    QTest::newRow("1254 Turkish: ı is not i") << "tr_TR" << 1254 << QByteArray("\xFD i I") << QStringLiteral("\u0131") << 2;
    QTest::newRow("1254 Turkish: finished finds FINISHED") << "tr_TR" << 1254 << QByteArray("FINISHED finished") << "finished" << 2;
    QTest::newRow("1254 Azerbaijani folds as Turkish") << "az_AZ" << 1254 << isparta << "ISPARTA" << 3;
    QTest::newRow("UTF-8 Turkish: istanbul finds İSTANBUL") << "tr_TR" << 65001 << QByteArray("\xC4\xB0STANBUL istanbul") << "istanbul" << 2;
    QTest::newRow("1254 English: İ is not i") << "en_US" << 1254 << istanbul << "istanbul" << 2;
    QTest::newRow("1254 English: ı is not I") << "en_US" << 1254 << isparta << QStringLiteral("\u0131sparta") << 1;
    QTest::newRow("UTF-8 German: İ is not i") << "de_DE" << 65001 << QByteArray("\xC4\xB0STANBUL istanbul") << "istanbul" << 1;
}

void TestLogViewFind::foldsAsTheLanguageFolds()
{
    QFETCH(QString, language);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, needle);
    QFETCH(int, count);
    const LogEncoding reading = encodingOfCodePage(encoding);
    const LogPattern pattern(needle, false, reading, caseFoldingOf(QLocale(language)));
    QCOMPARE(matchesOf(pattern, bytes, reading).size(), count);
    // The same in an edited row's text.
    const QString text = decodeLog(bytes, reading);
    int inText = 0;
    for (qsizetype from = 0;;) {
        const std::optional<ByteMatch> m = pattern.firstInText(text, from, text.size());
        if (!m)
            break;
        ++inText;
        from = m->start + 1;
    }
    QCOMPARE(inText, count);
}

void TestLogViewFind::searchBackwardsFindsTheSame()
{
    QByteArray bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += i % 97 ? "line of the log\n" : "a Needle here\n";
    const LogPattern pattern(QStringLiteral("needle"), false, LogEncoding::utf8());
    const auto forwards = matchesOf(pattern, bytes, LogEncoding::utf8());
    QVERIFY(forwards.size() > 100);
    QList<QPair<qint64, qint64>> backwards;
    for (qint64 to = bytes.size();;) {
        const std::optional<ByteMatch> m = pattern.lastIn(bytes.constData(), bytes.size(), 0, to);
        if (!m)
            break;
        backwards.prepend({m->start, m->end});
        to = m->start;
    }
    QCOMPARE(backwards, forwards);
}

// Find reads the log a megabyte at a time from the caret (forwards, or back from it), and looks
// through each megabyte backwards in slices of 64 KiB: a match that straddles either edge is found
// whole, and a pair's second byte on an edge is no "\".
void TestLogViewFind::findsAcrossReadingEdges_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("codePage"); // the engine's, for a log that is not UTF-8
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<qint64>("start"); // the match's first byte

    const qint64 chunk = 1 << 20;
    const qint64 slice = 64 * 1024;
    const QByteArray kelvin = "\xE2\x84\xAA" "elvin"; // its first letter the Kelvin sign, three bytes
    const QByteArray pair = "\x95\x5C";                 // 表, its second byte "\"
    const QString japanese = QStringLiteral("\u8868");
    const QString cyrillic = QStringLiteral("\u043A\u043E\u043D\u0435\u0446");
    QTest::newRow("across the megabyte's edge") << engineLines(chunk - 4) + "Vermilion\r\n" << 1252 << "vermilion" << false << chunk - 4;
    QTest::newRow("at the megabyte's edge") << engineLines(chunk) + "Vermilion\r\n" << 1252 << "vermilion" << false << chunk;
    QTest::newRow("Kelvin sign before the megabyte's edge") << engineLines(chunk - 1) + kelvin << 1252 << "kelvin" << false << chunk - 1;
    QTest::newRow("1251 word across the megabyte's edge")
        << engineLines(chunk - 2) + "\xCA\xEE\xED\xE5\xF6\r\n" << 1251 << cyrillic << false << chunk - 2;
    QTest::newRow("932 pair across the megabyte's edge") << engineLines(chunk - 1) + pair + " a\\b" << 932 << japanese << false << chunk - 1;
    QTest::newRow("932 second byte on the megabyte's edge") << engineLines(chunk - 1) + pair + " a\\b" << 932 << "\\" << false << chunk + 3;
    // Backwards from the end: the slice's edge lies 64 KiB before it, the megabyte's a megabyte before.
    QTest::newRow("back across a slice's edge")
        << engineLines(200000) + "Vermilion" + engineLines(slice - 5) << 1252 << "vermilion" << true << qint64(200000);
    QTest::newRow("back, Kelvin sign across a slice's edge")
        << engineLines(200000) + kelvin + engineLines(slice - 7) << 1252 << "kelvin" << true << qint64(200000);
    QTest::newRow("932 back, second byte on a slice's edge")
        << engineLines(200000) + " a\\b" + pair + engineLines(slice - 1) << 932 << "\\" << true << qint64(200002);
    QTest::newRow("back across the megabyte's edge")
        << engineLines(300000) + "Vermilion" + engineLines(chunk - 5) << 1252 << "vermilion" << true << qint64(300000);
    QTest::newRow("932 back, second byte on the megabyte's edge")
        << engineLines(300000) + " a\\b" + pair + engineLines(chunk - 1) << 932 << "\\" << true << qint64(300002);
}

void TestLogViewFind::findsAcrossReadingEdges()
{
    QFETCH(QByteArray, log);
    QFETCH(int, codePage);
    QFETCH(QString, needle);
    QFETCH(bool, backwards);
    QFETCH(qint64, start);
    auto source = std::make_shared<LogSource>(log);
    auto scan = std::make_shared<LogScan>(source, LogEncoding::codePage(CodePage::windows(uint32_t(codePage))), false);
    LogDocument document;
    document.setSource(source, scan);
    // The match is the one by definition: the first from the start, or the last before the end.
    const auto matches = referenceMatches(log, needle, false, scan->encoding());
    QVERIFY(!matches.isEmpty());
    const QPair<qint64, qint64> expected = backwards ? matches.back() : matches.front();
    QCOMPARE(expected.first, start);

    const std::atomic<bool> stop{false};
    const TextPos from = backwards ? document.end() : TextPos{};
    const FindResult found = findInLog({source, scan, {}}, {needle, false, backwards, from}, stop);
    QVERIFY(found.found);
    QVERIFY(!found.wrapped);
    QCOMPARE(byteOfPlace(document.bytes(), found.start), expected.first);
    QCOMPARE(byteOfPlace(document.bytes(), found.end), expected.second);
}

void TestLogViewFind::stripKeysAndNotes()
{
    LogViewerDialog dialog(writeLog("first Error\r\nsecond\r\nthird error\r\n"), CodePage());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("TextFind"));
    auto* matchCase = dialog.findChild<QCheckBox*>(QStringLiteral("CheckMatchCase"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("LabelFindNote"));
    QVERIFY(!field->isVisible());
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->accessibleName(), QStringLiteral("Find"));
    QCOMPARE(matchCase->text(), QStringLiteral("Match case"));
    QVERIFY(field->geometry().bottom() < view->height()); // inside the text box, along its bottom edge
    QVERIFY(view->viewport()->geometry().bottom() < field->parentWidget()->geometry().top());

    QSignalSpy finished(view, &LogTextView::findFinished);
    const auto press = [&](QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(to, key, modifiers);
        return finished.wait(5000);
    };
    QTest::keyClicks(field, "error");
    QVERIFY(press(field, Qt::Key_Return));
    QCOMPARE(view->selectedText(), QStringLiteral("Error"));
    QCOMPARE(view->anchorPosition(), (TextPos{{0, 0}, 6}));
    QVERIFY(press(field, Qt::Key_F3));
    QCOMPARE(view->anchorPosition(), (TextPos{{21, 0}, 6}));
    QCOMPARE(note->text(), QString());
    QVERIFY(press(field, Qt::Key_Return));
    QCOMPARE(view->anchorPosition(), (TextPos{{0, 0}, 6}));
    QCOMPARE(note->text(), kFindWrappedToStart);
    QVERIFY(press(field, Qt::Key_F3, Qt::ShiftModifier));
    QCOMPARE(view->anchorPosition(), (TextPos{{21, 0}, 6}));
    QCOMPARE(note->text(), kFindWrappedToEnd);

    QTest::mouseClick(matchCase, Qt::LeftButton);
    QVERIFY(press(field, Qt::Key_Return));
    QCOMPARE(view->anchorPosition(), (TextPos{{21, 0}, 6})); // the only "error" in this case
    field->setText(QStringLiteral("absent"));
    QVERIFY(press(field, Qt::Key_Return));
    QCOMPARE(note->text(), kFindNotFound);
    QCOMPARE(view->selectedText(), QStringLiteral("error")); // the selection stays
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);

    // Escape closes the strip only; the dialog stays, and the text has the focus again.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), view);
    QCOMPARE(view->toPlainText(), QStringLiteral("first Error\nsecond\nthird error\n")); // no key reached the text
    // F3 with the strip closed finds again with the same text.
    QVERIFY(press(view, Qt::Key_F3));
    QCOMPARE(note->text(), kFindNotFound);
}

void TestLogViewFind::findsNearTheEndOfALargeLog()
{
    QByteArray log;
    for (int i = 0; i < 60000; ++i)
        log += "12:00:01 Documenting Module" + QByteArray::number(i) + ".vb\r\n";
    log += "12:00:02 Checked the Vermilion module.\r\nDone\r\n";
    LogViewerDialog dialog(writeLog(log), CodePage(), nullptr, 0); // read, scanned and searched off the window's thread
    dialog.show();
    QTRY_VERIFY(dialog.isReady());
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QSignalSpy finished(view, &LogTextView::findFinished);
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("TextFind")), "VERMILION");
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("TextFind")), Qt::Key_Return);
    QVERIFY(finished.wait(10000));
    QCOMPARE(view->selectedText(), QStringLiteral("Vermilion"));
    const qint64 row = log.indexOf("12:00:02");
    QCOMPARE(view->cursorPosition(), (TextPos{{row, 0}, 30}));
    // Scrolled to it: the match's row lies between the top row and a page below it.
    QVERIFY(view->topRow().at <= row);
    QVERIFY(view->characterRect(view->cursorPosition()).isValid());
}

void TestLogViewFind::findsEditedText()
{
    LogViewerDialog dialog(writeLog("alpha\r\nbeta\r\n"), CodePage());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClicks(view, "new ");
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QSignalSpy finished(view, &LogTextView::findFinished);
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("TextFind")), "NEW B");
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("TextFind")), Qt::Key_Return);
    QVERIFY(finished.wait(5000));
    QCOMPARE(view->selectedText(), QStringLiteral("new b"));
}

QTEST_MAIN(TestLogViewFind)
#include "tst_logview_find.moc"
