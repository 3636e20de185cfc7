#include "logview/widgets/textview/logtextview.h"
#include "logview/core/bytes/logsource.h"
#include "logview/widgets/textview/logtextview_accessible.h"
#include "text/linebreaks.h"

#include <QApplication>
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
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LogTextView::scrollBarMoved);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &LogTextView::scrollBarAction);
    installLogTextViewAccessibility();
}

LogTextView::~LogTextView() = default;

void LogTextView::setSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    document_.setSource(std::move(source), std::move(scan));
    contentReplaced();
}

void LogTextView::setContent(QByteArray bytes)
{
    document_.setBytes(std::move(bytes));
    contentReplaced();
}

void LogTextView::setPlainText(const QString& text)
{
    document_.setText(withPlainLineBreaks(text));
    contentReplaced();
}

void LogTextView::contentReplaced()
{
    copy_.cancel();
    find_.cancel();
    changeReported_ = false;
    readerBase_ = 0;
    textChanged();
    cursor_ = anchor_ = {};
    shownOnce_ = false;
    updateScrollRange();
    setTop({});
}

int LogTextView::wrapWidth() const
{
    return std::max(1, viewport()->width() - 2 * kMargin);
}

int LogTextView::pageRows() const
{
    return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

void LogTextView::layoutRow(QTextLayout& layout, RowKey row) const
{
    layout.setText(document_.rowText(row));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

void LogTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.setPen(pal.text().color());
    const auto [from, to] = std::minmax(anchor_, cursor_);
    qreal y = kMargin;
    for (std::optional<RowKey> row = top_; row && y < viewport()->height(); row = document_.nextRow(*row)) {
        QTextLayout layout;
        layoutRow(layout, *row);
        QList<QTextLayout::FormatRange> selection;
        if (from != to && *row >= from.row && *row <= to.row) {
            QTextLayout::FormatRange range;
            range.start = int(*row == from.row ? from.column : 0);
            const qsizetype stop = *row == to.row ? to.column : layout.text().size();
            range.length = int(stop - range.start);
            range.format.setBackground(pal.highlight());
            range.format.setForeground(pal.highlightedText());
            selection.append(range);
        }
        const QPointF origin(kMargin, y);
        layout.draw(&painter, origin, selection);
        if (hasFocus() && *row == cursor_.row)
            layout.drawCursor(&painter, origin, int(cursor_.column));
        y += layout.boundingRect().height();
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        Q_EMIT textShown();
    }
    if (document_.source()->changed() && !std::exchange(changeReported_, true))
        Q_EMIT sourceChanged();
}

void LogTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (strip_) {
        const QRect area = viewport()->geometry();
        strip_->setGeometry(area.left(), area.bottom() + 1, area.width(), strip_->sizeHint().height());
    }
    updateScrollRange();
}

void LogTextView::setBottomStrip(QWidget* strip)
{
    strip_ = strip;
    strip_->installEventFilter(this);
    fitBottomStrip();
}

void LogTextView::fitBottomStrip()
{
    setViewportMargins(0, 0, 0, strip_->isVisibleTo(this) ? strip_->sizeHint().height() : 0);
    QResizeEvent resized(size(), size());
    resizeEvent(&resized);
}

bool LogTextView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == strip_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        fitBottomStrip();
    return QAbstractScrollArea::eventFilter(watched, event);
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
