// Hostile logs in the log viewer: odd contents open, show what is there and scroll; a log that the
// engine truncates, rewrites or deletes while it is open never crashes the viewer, the viewer
// never stops the engine from doing so, and it then shows the log as it now is.
#include "app/application.h"
#include "logview/core/bytes/logencoding.h"
#include "logview/core/document/logrows.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/logfindbar.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
QByteArray numberedLines(int count)
{
    QByteArray log;
    for (int i = 0; i < count; ++i)
        log += "12:00:01 Documenting Module" + QByteArray::number(i) + ".vb: 42 members.\r\n";
    return log;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

class TestLogViewHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyVarnelLook(*qApp); }
    void oddLogsOpenShowAndScroll_data();
    void oddLogsOpenShowAndScroll();
    void logChangedWhileOpen_data();
    void logChangedWhileOpen();
    void nativeEngineCharsets_data();
    void nativeEngineCharsets();

private:
    std::unique_ptr<LogViewerDialog> open(const QByteArray& bytes);
    QString path() const { return folder_.filePath(QStringLiteral("Web.log")); }
    QTemporaryDir folder_;
};

std::unique_ptr<LogViewerDialog> TestLogViewHostile::open(const QByteArray& bytes)
{
    if (!writeFile(path(), bytes))
        qFatal("cannot write the log");
    auto dialog = std::make_unique<LogViewerDialog>(path(), CodePage(), nullptr, 0); // everything off the window's thread
    dialog->show();
    return dialog;
}

void TestLogViewHostile::oddLogsOpenShowAndScroll_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");

    QTest::newRow("empty") << QByteArray() << "<unable to read contents of log file>" << "<unable to read contents of log file>";
    QTest::newRow("no line break") << QByteArray("one line, no break") << "one line, no break" << "one line, no break";
    QTest::newRow("CR only") << QByteArray("first\rsecond\r").repeated(20000) << "first" << "";
    QTest::newRow("NUL and 0x80-0x9F") << QByteArray("a\0\x80\x9F b\r\n", 8).repeated(50000) + "end"
                                        << QStringLiteral("a\u0000\u20AC\u0178 b") << "end";
    // A single line of 8 MB: cut into rows, none laid out whole.
    QTest::newRow("single long line") << QByteArray("0123456789abcdef").repeated(512 * 1024) << QString() << QString();
}

void TestLogViewHostile::oddLogsOpenShowAndScroll()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    const auto dialog = open(log);
    QTRY_VERIFY(dialog->isReady());
    auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    const LogDocument& document = view->document();
    if (!firstRow.isNull())
        QCOMPARE(document.rowText({}), firstRow);
    else
        QVERIFY(document.rowText({}).size() <= logrows::kLongestRow);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    view->viewport()->repaint();
    if (!lastRow.isNull())
        QCOMPARE(document.rowText(view->cursorPosition().row), lastRow);
    QCOMPARE(view->cursorPosition(), document.end());
    QTest::keyClick(view, Qt::Key_PageUp);
    QScrollBar* bar = view->verticalScrollBar();
    bar->setSliderPosition(bar->maximum() / 2);
    view->viewport()->repaint();
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view->topRow(), RowKey{});
    QCOMPARE(QAccessible::queryAccessibleInterface(view)->textInterface()->characterCount(),
             document.toPlainText().size());
}

void TestLogViewHostile::logChangedWhileOpen_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("noticed");     // before the dialog looks again: the viewer says the log changed
    QTest::addColumn<QString>("shownEnd"); // once it has looked: how the text it shows ends
    QTest::addColumn<bool>("found");       // then: Find of the old log's last module
    const QString none = QStringLiteral("<unable to read contents of log file>");
    const QString other = QStringLiteral("Checking!!! Module119999.vb: 42 members.\n");
    QTest::newRow("truncated") << "truncate" << true << none << false;
    QTest::newRow("rewritten, same size") << "rewrite" << true << other << true;
    QTest::newRow("written afresh, shorter") << "shorter" << true << "Varnel 10.2\n" << false;
    QTest::newRow("appended to") << "append" << false << "more\n" << true;
    QTest::newRow("deleted") << "delete" << false << none << false; // until then it reads the file it opened
    QTest::newRow("deleted and written afresh") << "replace" << false << other << true;
}

// The change comes once the log is open and scanned, and before the viewer has read its end: the
// viewer moves to the end at once, before it looks at the log again; then it shows the log as it
// now is, finds, and copies it all.
void TestLogViewHostile::logChangedWhileOpen()
{
    QFETCH(QString, change);
    QFETCH(bool, noticed);
    QFETCH(QString, shownEnd);
    QFETCH(bool, found);
    const QByteArray log = numberedLines(120000); // 5.6 MB: more than the viewer keeps read
    const auto dialog = open(log);
    QTRY_VERIFY(dialog->isReady());
    auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QTRY_VERIFY(view->document().scan()->finished());

    // What the engine does to its log: none of it may fail while the viewer is open.
    QByteArray other = log;
    other.replace("Documenting", "Checking!!!");
    if (change == QLatin1String("truncate"))
        QVERIFY(QFile::resize(path(), 0));
    else if (change == QLatin1String("rewrite"))
        QVERIFY(writeFile(path(), other));
    else if (change == QLatin1String("shorter"))
        QVERIFY(writeFile(path(), "Varnel 10.2\r\n"));
    else if (change == QLatin1String("append")) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write("more\r\n") == 6);
    } else {
        QVERIFY(QFile::remove(path()));
        if (change == QLatin1String("replace"))
            QVERIFY(writeFile(path(), other));
    }

    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    view->viewport()->repaint();
    const QString lastRows = view->document().text({view->topRow(), 0}, view->document().end());
    if (noticed) {
        // What is no longer there as it was reads as blanks, and the viewer says why.
        QCOMPARE(lastRows.trimmed(), QString());
        view->viewport()->repaint();
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("LabelFindNote"))->text(), kLogChangedNote);
        QVERIFY(dialog->findChild<LogFindBar*>()->isVisible());
    } else {
        QVERIFY(lastRows.contains(QStringLiteral("Module119999")));
    }

    QTRY_VERIFY(view->document().toPlainText().endsWith(shownEnd));
    QSignalSpy finished(view, &LogTextView::findFinished);
    QTest::keyClick(dialog.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("TextFind")), "Module119999");
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("TextFind")), Qt::Key_Return);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), found);
    if (found)
        QCOMPARE(view->selectedText(), QStringLiteral("Module119999"));
    else
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("LabelFindNote"))->text(), kFindNotFound);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); // a large selection is copied off the window's thread
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().size(), view->document().characterCount(), 10000);
}

// A native engine writes its locale's character set: one of a byte a character reads, one of longer
// characters (EUC-JP, GB18030, Big5) is named instead of shown as replacement characters, and its
// summary still reads the time; a log that is valid UTF-8 reads as UTF-8 whatever the locale.
void TestLogViewHostile::nativeEngineCharsets_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("text"); // when readable
    QTest::addColumn<QString>("time");
    const QByteArray start = "Start\r\nDocumentation of project A 5 ";
    QTest::newRow("ISO-8859-2") << QByteArray("ISO-8859-2") << start + "\xa3\xf3" "d\xbc.\r\n" << true
                                << QStringLiteral("Start\nDocumentation of project A 5 \u0141\u00f3d\u017a.\n")
                                << QStringLiteral("5 \u0141\u00f3d\u017a");
    QTest::newRow("EUC-JP") << QByteArray("EUC-JP") << start + "\xc9\xc3.\r\n" << false << QString() << QStringLiteral("5 \u79d2");
    QTest::newRow("GB18030") << QByteArray("GB18030") << start + "\xc3\xeb.\r\n" << false << QString() << QStringLiteral("5 \u79d2");
    QTest::newRow("BIG5") << QByteArray("BIG5") << start + "\xac\xed.\r\n" << false << QString() << QStringLiteral("5 \u79d2");
    QTest::newRow("EUC-JP locale, a UTF-8 log") << QByteArray("EUC-JP") << start + "\xe7\xa7\x92.\r\n" << true
                                                << QStringLiteral("Start\nDocumentation of project A 5 \u79d2.\n")
                                                << QStringLiteral("5 \u79d2");
}

void TestLogViewHostile::nativeEngineCharsets()
{
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, log);
    QFETCH(bool, readable);
    QFETCH(QString, text);
    QFETCH(QString, time);
    QVERIFY(writeFile(path(), log));
    for (const qint64 inlineBytes : {LogViewerDialog::kInlineBytes, qint64(0)}) {
        LogViewerDialog dialog(path(), CodePage::charset(charset), nullptr, inlineBytes);
        dialog.show();
        QTRY_VERIFY(dialog.isReady());
        const LogTextView* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        const QString expected = readable ? text : unreadableLogText(CodePage::charset(charset));
        QTRY_COMPARE(view->toPlainText(), expected);
        if (!readable)
            QVERIFY(view->toPlainText().contains(QString::fromLatin1(charset)));
        QVERIFY2(dialog.status().startsWith(QStringLiteral("Time Taken: ") + time + QLatin1Char(' ')), qPrintable(dialog.status()));
    }
}

QTEST_MAIN(TestLogViewHostile)
#include "tst_logview_hostile.moc"
