// Logs over 2 GiB in the log viewer: sparse files (their holes read as NUL bytes, one long line cut
// into rows) with a few lines written at their start, in the middle and at the end. The scroll bar
// holds an int, so for such a log its values stand for the log's bytes scaled down; Ctrl+End must
// still paint the last line, and dragging the bar must reach every part of the log.
#include "app/application.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QByteArray kFirstLine = "first line of the log\r\n";
const QByteArray kMiddleLine = "middle line of the log";
// The engine's last lines: the summary finds its time in the log's last megabyte, and need not read
// the rest.
const QByteArray kTimeLine = "Documentation of project Web 00:04:17.\r\n";
const QByteArray kLastLine = "Done";

// A sparse log of `size` bytes: its first line, a line in the middle (at `middle`), and its last
// lines at its very end.
bool writeSparseLog(const QString& path, qint64 size, qint64 middle)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return false;
    const QByteArray middleLine = "\r\n" + kMiddleLine + "\r\n";
    const QByteArray lastLine = "\r\n" + kTimeLine + kLastLine;
    return file.write(kFirstLine) == kFirstLine.size() && file.seek(middle - 2) && file.write(middleLine) == middleLine.size()
           && file.seek(size - lastLine.size()) && file.write(lastLine) == lastLine.size();
}

// Where the scroll bar's handle is.
QRect handleOf(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

// Whether anything but the background is painted in `box` of the view's viewport.
bool paintedIn(LogTextView* view, QRect box)
{
    const QImage image = view->viewport()->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    box = box.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}
} // namespace

// A sparse log of `size` bytes open in the log viewer, ready.
struct LargeLog {
    qint64 size;
    qint64 middle; // where the middle line starts
    RowKey lastRow;
    std::unique_ptr<LogViewerDialog> dialog;
    LogTextView* view = nullptr;
    QScrollBar* bar = nullptr;

    LargeLog(const QString& path, qint64 bytes) : size(bytes), middle(bytes / 2 + 12345), lastRow{bytes - kLastLine.size(), 0}
    {
        if (!writeSparseLog(path, size, middle))
            return;
        dialog = std::make_unique<LogViewerDialog>(path, CodePage());
        dialog->show();
        view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        bar = view->verticalScrollBar();
    }
};

class TestLogViewLarge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ctrlEndPaintsTheLastLine_data() { sizes(); }
    void ctrlEndPaintsTheLastLine();
    void draggingReachesEveryPart_data() { sizes(); }
    void draggingReachesEveryPart();
    void screenReaderReadsAtTheCaret_data() { sizes(); }
    void screenReaderReadsAtTheCaret();

private:
    void sizes();
    QTemporaryDir folder_;
};

void TestLogViewLarge::initTestCase()
{
    applyVarnelLook(*qApp);
    QVERIFY(folder_.isValid());
}

void TestLogViewLarge::sizes()
{
    QTest::addColumn<qint64>("size");
    const qint64 gib = qint64(1) << 30;
    QTest::newRow("just under 2 GiB") << 2 * gib - 4096;
    QTest::newRow("just over 2 GiB") << 2 * gib + 4096;
    QTest::newRow("3 GiB") << 3 * gib;
    QTest::newRow("just over 4 GiB") << 4 * gib + 4096;
}

void TestLogViewLarge::ctrlEndPaintsTheLastLine()
{
    QFETCH(qint64, size);
    LargeLog log(folder_.filePath(QStringLiteral("Web.log")), size);
    if (!log.dialog)
        QSKIP("this file system cannot hold a sparse log of this size");
    QTRY_VERIFY(log.dialog->isReady());
    LogTextView* view = log.view;
    QCOMPARE(view->document().rowText(view->topRow()), QString::fromLatin1(kFirstLine.chopped(2)));

    // The caret after the last line's last letter, the line painted at the bottom, the bar at its end.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->cursorPosition(), (TextPos{log.lastRow, kLastLine.size()}));
    QCOMPARE(log.bar->value(), log.bar->maximum());
    const QRect lastLineBox = view->characterRect({log.lastRow, 0}).united(view->characterRect({log.lastRow, kLastLine.size() - 1}));
    QVERIFY(lastLineBox.isValid());
    QVERIFY(lastLineBox.bottom() < view->viewport()->height());
    QVERIFY(paintedIn(view, lastLineBox));
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(log.bar->value(), 0);
    QCOMPARE(view->topRow(), RowKey{});
}

void TestLogViewLarge::draggingReachesEveryPart()
{
    QFETCH(qint64, size);
    LargeLog log(folder_.filePath(QStringLiteral("Web.log")), size);
    if (!log.dialog)
        QSKIP("this file system cannot hold a sparse log of this size");
    QTRY_VERIFY(log.dialog->isReady());
    LogTextView* view = log.view;
    QScrollBar* bar = log.bar;

    // Dragged along the bar, the top row follows the log's bytes in proportion, all the way.
    qint64 previous = -1;
    for (int step = 0; step <= 32; ++step) {
        bar->setSliderPosition(int(qint64(bar->maximum()) * step / 32));
        const qint64 top = view->topRow().at;
        QVERIFY2(top >= previous, qPrintable(QStringLiteral("step %1: row %2 above %3").arg(step).arg(top).arg(previous)));
        QVERIFY2(std::abs(top - size * step / 32) < (qint64(1) << 20),
                 qPrintable(QStringLiteral("step %1: row %2 of %3").arg(step).arg(top).arg(size)));
        previous = top;
    }
    QVERIFY(view->characterRect({log.lastRow, 0}).isValid()); // the bar's end shows the last line

    // The middle line comes to the top where the bar is dragged to it: halve the bar's range.
    int low = 0, high = bar->maximum();
    while (high - low > 1) {
        const int value = low + (high - low) / 2;
        bar->setSliderPosition(value);
        (view->topRow().at <= log.middle ? low : high) = value;
    }
    bar->setSliderPosition(low);
    QCOMPARE(view->topRow(), (RowKey{log.middle, 0}));
    QCOMPARE(view->document().rowText(view->topRow()), QString::fromLatin1(kMiddleLine));
    QVERIFY(paintedIn(view, view->characterRect({view->topRow(), 0})));

    // The handle dragged with the mouse from the top to the bar's bottom end shows the last line.
    bar->setValue(0);
    const QPoint grip = handleOf(bar).center();
    const QPoint bottom(grip.x(), bar->height() - 1);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, bottom, bar->mapToGlobal(bottom), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bottom);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(paintedIn(view, view->characterRect({log.lastRow, 0})));
}

// A screen reader counts in int: it is given a window of the text around the caret, so that at
// Ctrl+End it reads the last line, and back at Ctrl+Home the first, whatever the log's size.
void TestLogViewLarge::screenReaderReadsAtTheCaret()
{
    QFETCH(qint64, size);
    LargeLog log(folder_.filePath(QStringLiteral("Web.log")), size);
    if (!log.dialog)
        QSKIP("this file system cannot hold a sparse log of this size");
    QTRY_VERIFY(log.dialog->isReady());
    LogTextView* view = log.view;
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    int start = 0;
    int end = 0;
    view->setFocus();

    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    const int caret = reader->cursorPosition();
    QCOMPARE(view->readerBase() + caret, view->characterCount());
    QCOMPARE(reader->characterCount(), caret);
    QCOMPARE(reader->textAtOffset(caret, QAccessible::LineBoundary, &start, &end), QString::fromLatin1(kLastLine));
    QCOMPARE(end, caret);
    QCOMPARE(reader->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end),
             QString::fromLatin1(kTimeLine.chopped(2) + "\n"));
    QCOMPARE(reader->text(start, end), QString::fromLatin1(kTimeLine.chopped(2) + "\n"));

    // The middle line, where the caret is placed on it.
    view->select({{log.middle, 0}, 0}, {{log.middle, 0}, 0});
    QCOMPARE(reader->textAtOffset(reader->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             QString::fromLatin1(kMiddleLine + "\n"));

    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(reader->cursorPosition(), 0);
    QCOMPARE(view->readerBase(), 0);
    QCOMPARE(reader->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString::fromLatin1(kFirstLine.chopped(2) + "\n"));
}

QTEST_MAIN(TestLogViewLarge)
#include "tst_logview_large.moc"
