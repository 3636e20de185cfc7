/*
 * Sets up and paints the scrolling log box. The vertical scroll bar's value is the index of the
 * first line shown. Each paint lays out lines from there, wrapped to wrapWidth, until the viewport
 * is full, so only lines in sight cost layout. setContent and setPlainText replace the document,
 * drop cached offsets through textChanged, reset cursor and selection, and recompute the scroll
 * range. The selection is whatever lies between the lesser and greater of anchor_ and cursor_, and
 * it is drawn as a highlight range on each line it covers.
 */
#include "results/logviewer_textview.h"
#include "results/logviewer_accessible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // One scroll step is one document line, whatever its wrapped height.
    verticalScrollBar()->setSingleStep(1);
    installLogTextViewAccessibility();
}

LogTextView::~LogTextView() = default;

void LogTextView::setContent(QByteArray bytes)
{
    document_.setBytes(std::move(bytes));
    textChanged();
    // Positions in the old text would not fit the new one, so both go back to the default.
    cursor_ = anchor_ = {};
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

void LogTextView::setPlainText(const QString& text)
{
    document_.setText(LogDocument::withPlainLineBreaks(text));
    textChanged();
    cursor_ = anchor_ = {};
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

qsizetype LogTextView::firstLine() const
{
    return std::min<qsizetype>(verticalScrollBar()->value(), document_.lineCount() - 1);
}

int LogTextView::wrapWidth() const
{
    // Kept at least 1 so that a very narrow viewport still gives the layout a positive width.
    return std::max(1, viewport()->width() - 2 * kMargin);
}

void LogTextView::layoutLine(QTextLayout& layout, qsizetype line) const
{
    layout.setText(document_.lineText(line));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    // Rows are stacked at increasing y, so boundingRect().height() is the line's wrapped height,
    // and callers rely on that for vertical placement.
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(wrapWidth());
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    layout.endLayout();
}

void LogTextView::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    // The scroll bar takes an int, so a longer document scrolls only up to line INT_MAX.
    bar->setRange(0, int(std::min<qsizetype>(document_.lineCount() - 1, INT_MAX)));
    // Counts unwrapped lines of one line spacing, so a page of wrapped lines can cover fewer lines
    // than this.
    bar->setPageStep(std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing())));
}

void LogTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.setPen(pal.text().color());
    const auto [from, to] = std::minmax(anchor_, cursor_);
    qreal y = kMargin;
    for (qsizetype line = firstLine(); line < document_.lineCount() && y < viewport()->height(); ++line) {
        QTextLayout layout;
        layoutLine(layout, line);
        QList<QTextLayout::FormatRange> selection;
        if (from != to && line >= from.line && line <= to.line) {
            QTextLayout::FormatRange range;
            range.start = int(line == from.line ? from.column : 0);
            const qsizetype stop = line == to.line ? to.column : layout.text().size();
            range.length = int(stop - range.start);
            range.format.setBackground(pal.highlight());
            range.format.setForeground(pal.highlightedText());
            selection.append(range);
        }
        const QPointF origin(kMargin, y);
        layout.draw(&painter, origin, selection);
        // The cursor is shown only with focus, which is why both focus handlers repaint.
        if (hasFocus() && line == cursor_.line)
            layout.drawCursor(&painter, origin, int(cursor_.column));
        y += layout.boundingRect().height();
    }
}

void LogTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Height changes the page step; the new width reflows lines when they are next laid out.
    updateScrollRange();
}

void LogTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LogTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
