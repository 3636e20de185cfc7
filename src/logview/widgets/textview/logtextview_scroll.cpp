// The log viewer's scroll bar runs along the document's coordinates (the log's bytes), so that it
// needs no count of the log's rows; its steps and pages move by rows.
#include "logview/widgets/textview/logtextview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <climits>

int LogTextView::barValueOf(RowKey row) const
{
    return int(document_.coordinateOf(row) >> coordinateShift_);
}

// The top row that shows the last row at the bottom: the scroll bar ends there.
RowKey LogTextView::lastTopRow() const
{
    const qreal room = viewport()->height() - 2 * kMargin;
    RowKey top = document_.lastRow();
    QTextLayout layout;
    layoutRow(layout, top);
    qreal height = layout.boundingRect().height();
    for (std::optional<RowKey> above = document_.previousRow(top); above; above = document_.previousRow(top)) {
        layoutRow(layout, *above);
        height += layout.boundingRect().height();
        if (height > room)
            break;
        top = *above;
    }
    return top;
}

void LogTextView::updateScrollRange()
{
    lastTop_ = lastTopRow();
    top_ = std::min(top_, lastTop_);
    const qint64 last = document_.coordinateOf(lastTop_);
    coordinateShift_ = 0;
    while ((last >> coordinateShift_) > INT_MAX / 2)
        ++coordinateShift_;
    QScrollBar* bar = verticalScrollBar();
    const bool syncing = std::exchange(syncingBar_, true);
    bar->setRange(0, int(last >> coordinateShift_));
    // The thumb stands for about a page of the log's bytes.
    const qint64 page = qint64(pageRows()) * 80;
    bar->setPageStep(int(std::clamp<qint64>(page >> coordinateShift_, 1, INT_MAX / 2)));
    bar->setValue(barValueOf(top_));
    syncingBar_ = syncing;
}

void LogTextView::setTop(RowKey row)
{
    top_ = std::min(row, lastTop_);
    const bool syncing = std::exchange(syncingBar_, true);
    verticalScrollBar()->setValue(barValueOf(row));
    syncingBar_ = syncing;
    viewport()->update();
}

RowKey LogTextView::stepRows(RowKey from, int rows) const
{
    for (; rows > 0; --rows) {
        const std::optional<RowKey> next = document_.nextRow(from);
        if (!next)
            break;
        from = *next;
    }
    for (; rows < 0; ++rows) {
        const std::optional<RowKey> before = document_.previousRow(from);
        if (!before)
            break;
        from = *before;
    }
    return from;
}

void LogTextView::scrollBarAction(int action)
{
    int rows = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
    case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
    case QAbstractSlider::SliderPageStepAdd: rows = pageRows(); break;
    case QAbstractSlider::SliderPageStepSub: rows = -pageRows(); break;
    case QAbstractSlider::SliderToMinimum: pendingTop_ = RowKey{}; return;
    case QAbstractSlider::SliderToMaximum: pendingTop_ = lastTop_; return;
    default: return;
    }
    const RowKey target = std::min(stepRows(top_, rows), lastTop_);
    pendingTop_ = target;
    verticalScrollBar()->setSliderPosition(barValueOf(target));
}

void LogTextView::scrollBarMoved(int value)
{
    if (syncingBar_)
        return;
    if (pendingTop_ && barValueOf(*pendingTop_) == value)
        top_ = std::min(*pendingTop_, lastTop_);
    else if (value >= verticalScrollBar()->maximum())
        top_ = lastTop_;
    else
        top_ = std::min(document_.rowAtCoordinate(qint64(value) << coordinateShift_), lastTop_);
    pendingTop_.reset();
    viewport()->update();
}

void LogTextView::wheelEvent(QWheelEvent* event)
{
    const int delta = -event->angleDelta().y();
    if (delta == 0)
        return QAbstractScrollArea::wheelEvent(event);
    // A fine-grained wheel still moves at least a row.
    const int steps = delta / 120 * QApplication::wheelScrollLines();
    setTop(stepRows(top_, steps != 0 ? steps : (delta > 0 ? 1 : -1)));
    event->accept();
}

void LogTextView::scrollToRow(RowKey row)
{
    // Already in sight when it lies within a page of rows below the top.
    if (row >= top_ && row <= stepRows(top_, pageRows() - 1))
        return;
    setTop(row);
}
