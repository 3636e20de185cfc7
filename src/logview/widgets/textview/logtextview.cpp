/*
 * A scrolling text box over a log document: it paints rows from top_ downwards, moves the caret
 * and selection by keys and mouse, edits the text, and runs Find and large copies as background
 * jobs over a snapshot of the document. Rows are keyed by RowKey and wrapped only when laid out,
 * so no count of wrapped lines is kept; the scroll bar runs along the document's byte coordinates
 * instead, shifted to fit an int. setSource and setPlainText replace the content and reset the
 * caret, selection, scroll position and running jobs through contentReplaced, while followSource
 * keeps them across growth by their bytes. A find strip can sit in a margin under the viewport,
 * and screen readers are shown a window of text around the caret.
 */
#include "logview/widgets/textview/logtextview.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/extract.h"
#include "logview/core/document/logplaces.h"
#include "logview/core/find/logfind.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/textview/logtextviewaccessible.h"
#include "text/linebreaks.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The bar is always shown, so the viewport width that wrapWidth reads stays the same whether
    // or not the text fills a screen.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LogTextView::scrollBarMoved);
    // actionTriggered comes before the bar applies the action, so scrollBarAction can pick the
    // target row and put the slider there; scrollBarMoved then takes that row from pendingTop_
    // rather than mapping the value back.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &LogTextView::scrollBarAction);
    installLogTextViewAccessibility();
}

LogTextView::~LogTextView() = default;

void LogTextView::setSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    document_.setSource(std::move(source), std::move(scan));
    contentReplaced();
}

void LogTextView::setPlainText(const QString& text)
{
    document_.setText(withPlainLineBreaks(text));
    contentReplaced();
}

void LogTextView::contentReplaced()
{
    // Running jobs read the old content, so they are dropped; the change report, the reader
    // window, the caret and the selection start over.
    copy_.cancel();
    find_.cancel();
    changeReported_ = false;
    readerBase_ = 0;
    textChanged();
    cursor_ = anchor_ = {};
    shownOnce_ = false;
    // The range is set before setTop, which clamps to the lastTop_ that the range computes.
    updateScrollRange();
    setTop({});
}

int LogTextView::wrapWidth() const
{
    // Never below 1, so a collapsed viewport still lays rows out.
    return std::max(1, viewport()->width() - 2 * kMargin);
}

int LogTextView::pageRows() const
{
    // At least one row, even when the viewport is shorter than a line.
    return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

void LogTextView::layoutRow(QTextLayout& layout, RowKey row) const
{
    layout.setText(document_.rowText(row));
    layout.setFont(font());
    QTextOption option;
    // Long words break anywhere, so no row runs past the width while the horizontal bar is off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each wrapped line gets the full width, and y stacks the lines, so the layout's bounding
        // height is the row's height on screen.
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
    // The selection runs between the anchor and the caret in either order.
    const auto [from, to] = std::minmax(anchor_, cursor_);
    qreal y = kMargin;
    // Rows are laid out from top_ until one starts below the viewport or the document ends; each
    // row's height comes from its own layout.
    for (std::optional<RowKey> row = top_; row && y < viewport()->height(); row = document_.nextRow(*row)) {
        QTextLayout layout;
        layoutRow(layout, *row);
        QList<QTextLayout::FormatRange> selection;
        // A row in the selection is highlighted from from.column on the first row, up to to.column
        // on the last row, and whole in between; for example, from {r1,5} to {r3,2} highlights r1
        // from 5 to its end, all of r2, and r3 from 0 to 2.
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
        // The caret is drawn only with focus; focusInEvent and focusOutEvent repaint so that it
        // appears and goes.
        if (hasFocus() && *row == cursor_.row)
            layout.drawCursor(&painter, origin, int(cursor_.column));
        y += layout.boundingRect().height();
    }
    // textShown fires once after the first paint following each content change, because
    // contentReplaced clears shownOnce_.
    if (!shownOnce_) {
        shownOnce_ = true;
        Q_EMIT textShown();
    }
    // sourceChanged fires at most once per content, since the exchange marks it as reported;
    // startFind checks the same flag.
    if (document_.source()->changed() && !std::exchange(changeReported_, true))
        Q_EMIT sourceChanged();
}

void LogTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The strip sits in the bottom margin that fitBottomStrip reserves, just below the viewport
    // and as wide as it.
    if (strip_) {
        const QRect area = viewport()->geometry();
        strip_->setGeometry(area.left(), area.bottom() + 1, area.width(), strip_->sizeHint().height());
    }
    // A new size changes the wrapping and how many rows fill the room, and so lastTop_ and the
    // bar's range.
    updateScrollRange();
}

void LogTextView::setBottomStrip(QWidget* strip)
{
    strip_ = strip;
    // The filter sees the strip being shown or hidden, so the margin follows it; strip must not be
    // null.
    strip_->installEventFilter(this);
    fitBottomStrip();
}

void LogTextView::fitBottomStrip()
{
    // isVisibleTo(this) follows the strip's own show state even while this box is itself hidden.
    setViewportMargins(0, 0, 0, strip_->isVisibleTo(this) ? strip_->sizeHint().height() : 0);
    // The resize handler is called directly, so the strip is placed and the range recomputed at
    // once.
    QResizeEvent resized(size(), size());
    resizeEvent(&resized);
}

bool LogTextView::eventFilter(QObject* watched, QEvent* event)
{
    // These events come when show() or hide() is called on the strip itself.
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

// Where rows of the log viewer's text box lie on screen.
TextPos LogTextView::rowStep(TextPos from, int rows) const
{
    QTextLayout layout;
    layoutRow(layout, from.row);
    const QTextLine current = layout.lineForTextPosition(int(from.column));
    // The caret's x position is kept, so moving up or down lands in the same screen column.
    const qreal x = current.isValid() ? current.cursorToX(int(from.column)) : 0;
    int target = (current.isValid() ? current.lineNumber() : 0) + rows;
    RowKey row = from.row;
    // Walks back whole rows, adding each row's line count, until target falls inside a row; at the
    // first row the caret goes to that row's start.
    while (target < 0) {
        const std::optional<RowKey> before = document_.previousRow(row);
        if (!before)
            return {row, 0};
        row = *before;
        layoutRow(layout, row);
        target += layout.lineCount();
    }
    // Walks forward, taking away each row's line count; past the last row the caret goes to the
    // document's end.
    while (target >= layout.lineCount()) {
        const std::optional<RowKey> after = document_.nextRow(row);
        if (!after)
            return document_.end();
        target -= layout.lineCount();
        row = *after;
        layoutRow(layout, row);
    }
    return {row, layout.lineAt(target).xToCursor(x)};
}

TextPos LogTextView::positionAt(QPoint point) const
{
    // Rows are stacked from top_ as paintEvent stacks them; a point below the last row picks the
    // last row.
    qreal y = kMargin;
    QTextLayout layout;
    RowKey row = top_;
    for (;;) {
        layoutRow(layout, row);
        const qreal height = layout.boundingRect().height();
        const std::optional<RowKey> after = document_.nextRow(row);
        if (point.y() < y + height || !after)
            break;
        y += height;
        row = *after;
    }
    // Within the row, the first wrapped line whose bottom lies below the point is picked; if there
    // is none, the last line is.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (point.y() < y + line.y() + line.height() || i + 1 == layout.lineCount())
            return {row, line.xToCursor(point.x() - kMargin)};
    }
    return {row, 0};
}

void LogTextView::ensureCursorVisible()
{
    // A caret above the view makes its row the top row.
    if (cursor_.row < top_) {
        setTop(cursor_.row);
        return;
    }
    QTextLayout layout;
    layoutRow(layout, cursor_.row);
    const QTextLine line = layout.lineForTextPosition(int(cursor_.column));
    // Only the rows down to the caret's line must fit, not the whole of the caret's row.
    const qreal rowBottom = line.isValid() ? line.y() + line.height() : layout.boundingRect().height();
    const qreal room = viewport()->height() - 2 * kMargin;
    qreal height = rowBottom;
    RowKey top = cursor_.row;
    // Rows above the caret are added while they fit the room; top becomes the highest row that
    // still keeps the caret's line in sight, and the view moves only if that row lies below top_.
    while (top > top_) {
        const std::optional<RowKey> before = document_.previousRow(top);
        if (!before)
            break;
        QTextLayout above;
        layoutRow(above, *before);
        const qreal h = above.boundingRect().height();
        if (height + h > room)
            break;
        height += h;
        top = *before;
    }
    if (top > top_)
        setTop(top);
}

QRect LogTextView::characterRect(TextPos pos) const
{
    // Places above the top give an empty rect, as do places below the viewport, which the loop
    // never reaches.
    if (pos.row < top_)
        return {};
    qreal y = kMargin;
    for (std::optional<RowKey> row = top_; row && *row <= pos.row && y < viewport()->height();
         row = document_.nextRow(*row)) {
        QTextLayout layout;
        layoutRow(layout, *row);
        if (*row == pos.row) {
            const QTextLine line = layout.lineForTextPosition(int(pos.column));
            if (!line.isValid())
                return {};
            const qreal x = line.cursorToX(int(pos.column));
            // At a row's end there is no next character, so a width of 1 stands in for the caret.
            const qreal width = pos.column < layout.text().size() ? line.cursorToX(int(pos.column) + 1) - x : 1;
            return QRectF(kMargin + x, y + line.y(), std::max<qreal>(width, 1), line.height()).toAlignedRect();
        }
        y += layout.boundingRect().height();
    }
    return {};
}

// The log viewer's scroll bar runs along the document's coordinates (the log's bytes), so that it
// needs no count of the log's rows; its steps and pages move by rows.
int LogTextView::barValueOf(RowKey row) const
{
    // The byte coordinate is shifted right by coordinateShift_, so the largest value fits an int.
    return int(document_.coordinateOf(row) >> coordinateShift_);
}

// The top row that shows the last row at the bottom: the scroll bar ends there.
RowKey LogTextView::lastTopRow() const
{
    // The last row always stays, even when it is taller than the room; rows above it are added
    // until one no longer fits.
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
    // top_ may now lie past the new last top, for example after a resize makes the page taller.
    top_ = std::min(top_, lastTop_);
    const qint64 last = document_.coordinateOf(lastTop_);
    coordinateShift_ = 0;
    // The coordinates are halved until the last top fits at most INT_MAX/2 (1,073,741,823); for
    // example, a last top at byte 5,000,000,000 needs a shift of 3, since 5e9 >> 2 is 1.25e9 and
    // 5e9 >> 3 is 625,000,000.
    while ((last >> coordinateShift_) > INT_MAX / 2)
        ++coordinateShift_;
    QScrollBar* bar = verticalScrollBar();
    // While syncingBar_ is set, scrollBarMoved ignores the value changes this causes; the exchange
    // restores the outer value, so nested calls leave it set.
    const bool syncing = std::exchange(syncingBar_, true);
    bar->setRange(0, int(last >> coordinateShift_));
    // The thumb stands for about a page of the log's bytes.
    const qint64 page = qint64(pageRows()) * 80;
    // For example, a 30-row page gives 2,400 bytes, which is shifted like the range and kept at
    // least 1.
    bar->setPageStep(int(std::clamp<qint64>(page >> coordinateShift_, 1, INT_MAX / 2)));
    bar->setValue(barValueOf(top_));
    syncingBar_ = syncing;
}

void LogTextView::setTop(RowKey row)
{
    // Clamped to lastTop_, so the last row never scrolls above the bottom edge.
    top_ = std::min(row, lastTop_);
    const bool syncing = std::exchange(syncingBar_, true);
    verticalScrollBar()->setValue(barValueOf(row));
    syncingBar_ = syncing;
    viewport()->update();
}

RowKey LogTextView::stepRows(RowKey from, int rows) const
{
    // Moves by whole rows, not wrapped lines, and stops at either end of the document.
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
    // At the ends the row is known outright, and pendingTop_ hands it to scrollBarMoved.
    case QAbstractSlider::SliderToMinimum: pendingTop_ = RowKey{}; return;
    case QAbstractSlider::SliderToMaximum: pendingTop_ = lastTop_; return;
    default: return;
    }
    // Steps and pages move by rows; the slider goes to the target row's coordinate, and
    // pendingTop_ lets scrollBarMoved take that exact row, since the shifted coordinate may map
    // back to another row.
    const RowKey target = std::min(stepRows(top_, rows), lastTop_);
    pendingTop_ = target;
    verticalScrollBar()->setSliderPosition(barValueOf(target));
}

void LogTextView::scrollBarMoved(int value)
{
    // Changes that updateScrollRange or setTop make to the bar are not moves.
    if (syncingBar_)
        return;
    // The row named by scrollBarAction is used when the value is still its coordinate.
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
    // Negated so that a positive y, the wheel turned away from the user, scrolls up.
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

// Keyboard and mouse editing of the log viewer's text box.
void LogTextView::placeCursor(TextPos pos, Selection selection)
{
    // Read before the change, so that dropping a selection is still reported to readers.
    const bool hadSelection = anchor_ != cursor_;
    cursor_ = pos;
    // Extend keeps the anchor, so the selection runs from the anchor to the new caret.
    if (selection == Selection::Drop)
        anchor_ = pos;
    ensureCursorVisible();
    viewport()->update();
    // Reader offsets are worked out only while an assistive tool is active.
    if (!QAccessible::isActive())
        return;
    followCaretForReaders();
    if (hadSelection || anchor_ != cursor_) {
        const auto [from, to] = std::minmax(anchor_, cursor_);
        QAccessibleTextSelectionEvent selection(this, readerOffsetOf(from), readerOffsetOf(to));
        selection.setCursorPosition(readerOffsetOf(cursor_));
        QAccessible::updateAccessibility(&selection);
    } else {
        QAccessibleTextCursorEvent moved(this, readerOffsetOf(cursor_));
        QAccessible::updateAccessibility(&moved);
    }
}

void LogTextView::replaceSelection(const QString& text)
{
    // A search still running looks at the text as it was.
    find_.cancel();
    const auto [from, to] = std::minmax(anchor_, cursor_);
    // The offset and the removed text are read before the edit, because readers are told what
    // stood there.
    const int offset = QAccessible::isActive() ? readerOffsetOf(from) : 0;
    const QString removed = QAccessible::isActive() ? document_.text(from, to) : QString();
    // With no selection, nothing is removed and the text goes in at the caret.
    TextPos at = anchor_ != cursor_ ? document_.remove(anchor_, cursor_) : cursor_;
    if (!text.isEmpty())
        at = document_.insert(at, text);
    textChanged();
    // The top row may no longer exist after the edit; validRow gives one that does.
    top_ = document_.validRow(top_);
    updateScrollRange();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, offset, removed, text);
        QAccessible::updateAccessibility(&changed);
    }
    // The caret goes to the place that the edit returned, and any selection is dropped.
    placeCursor(at, Selection::Drop);
}

void LogTextView::select(TextPos anchor, TextPos cursor)
{
    anchor_ = anchor;
    placeCursor(cursor, Selection::Extend);
}

bool LogTextView::handleEditKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        // Cut copies only when there is a selection but always calls replaceSelection; with no
        // selection that removes nothing.
        if (anchor_ != cursor_)
            copySelection();
        if (event->matches(QKeySequence::Cut))
            replaceSelection(QString());
    } else if (event->matches(QKeySequence::Paste)) {
        replaceSelection(withPlainLineBreaks(QApplication::clipboard()->text()));
    } else if (event->matches(QKeySequence::SelectAll)) {
        // Select all puts the anchor at the start and the caret at the end.
        anchor_ = {};
        placeCursor(document_.end(), Selection::Extend);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // With no selection, Backspace and Delete first select the one character before or after
        // the caret, then remove it.
        if (anchor_ == cursor_)
            anchor_ = event->key() == Qt::Key_Backspace ? document_.previous(cursor_) : document_.next(cursor_);
        replaceSelection(QString());
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        replaceSelection(QStringLiteral("\n"));
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()
               && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        replaceSelection(event->text());
    } else {
        return false;
    }
    return true;
}

bool LogTextView::handleMoveKey(QKeyEvent* event)
{
    struct KeyMove {
        QKeySequence::StandardKey key;
        Move move;
        Selection selection;
    };
    // Each standard key maps to a move, and its Select variant extends the selection; the first
    // match in table order wins.
    static constexpr KeyMove kMoves[] = {
        {QKeySequence::MoveToPreviousChar, Move::Left, Selection::Drop},
        {QKeySequence::SelectPreviousChar, Move::Left, Selection::Extend},
        {QKeySequence::MoveToNextChar, Move::Right, Selection::Drop},
        {QKeySequence::SelectNextChar, Move::Right, Selection::Extend},
        {QKeySequence::MoveToPreviousLine, Move::Up, Selection::Drop},
        {QKeySequence::SelectPreviousLine, Move::Up, Selection::Extend},
        {QKeySequence::MoveToNextLine, Move::Down, Selection::Drop},
        {QKeySequence::SelectNextLine, Move::Down, Selection::Extend},
        {QKeySequence::MoveToStartOfLine, Move::Home, Selection::Drop},
        {QKeySequence::SelectStartOfLine, Move::Home, Selection::Extend},
        {QKeySequence::MoveToEndOfLine, Move::End, Selection::Drop},
        {QKeySequence::SelectEndOfLine, Move::End, Selection::Extend},
        {QKeySequence::MoveToPreviousPage, Move::PageUp, Selection::Drop},
        {QKeySequence::SelectPreviousPage, Move::PageUp, Selection::Extend},
        {QKeySequence::MoveToNextPage, Move::PageDown, Selection::Drop},
        {QKeySequence::SelectNextPage, Move::PageDown, Selection::Extend},
        {QKeySequence::MoveToStartOfDocument, Move::Start, Selection::Drop},
        {QKeySequence::SelectStartOfDocument, Move::Start, Selection::Extend},
        {QKeySequence::MoveToEndOfDocument, Move::Finish, Selection::Drop},
        {QKeySequence::SelectEndOfDocument, Move::Finish, Selection::Extend},
    };
    for (const KeyMove& m : kMoves) {
        if (event->matches(m.key)) {
            moveCursor(m.move, m.selection);
            return true;
        }
    }
    return false;
}

void LogTextView::moveCursor(Move move, Selection selection)
{
    // A page moves by one screen line less than fits, and never by less than one line.
    const int page = std::max(1, pageRows() - 1);
    switch (move) {
    case Move::Left: return placeCursor(document_.previous(cursor_), selection);
    case Move::Right: return placeCursor(document_.next(cursor_), selection);
    case Move::Up: return placeCursor(rowStep(cursor_, -1), selection);
    case Move::Down: return placeCursor(rowStep(cursor_, 1), selection);
    case Move::Home: return placeCursor({cursor_.row, 0}, selection);
    // End goes to the end of the whole row, past any wrapped lines.
    case Move::End: return placeCursor({cursor_.row, document_.rowText(cursor_.row).size()}, selection);
    case Move::PageUp: return placeCursor(rowStep(cursor_, -page), selection);
    case Move::PageDown: return placeCursor(rowStep(cursor_, page), selection);
    case Move::Start: return placeCursor({}, selection);
    case Move::Finish: return placeCursor(document_.end(), selection);
    }
}

void LogTextView::keyPressEvent(QKeyEvent* event)
{
    // Move keys are tried before edit keys.
    if (handleMoveKey(event) || handleEditKey(event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void LogTextView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is inserted; text still being composed is not shown.
    if (!event->commitString().isEmpty())
        replaceSelection(event->commitString());
    event->accept();
}

void LogTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // Shift-click extends the selection from the anchor.
    placeCursor(positionAt(event->position().toPoint()),
                (event->modifiers() & Qt::ShiftModifier) ? Selection::Extend : Selection::Drop);
}

void LogTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Dragging above or below the viewport scrolls one row for each move event, so a selection can
    // reach rows off screen.
    if (at.y() < 0)
        setTop(stepRows(top_, -1));
    else if (at.y() > viewport()->height())
        setTop(stepRows(top_, 1));
    placeCursor(positionAt(at), Selection::Extend);
}

// Find in the log viewer's text box.
namespace {
// A Find that went round the end while the log grew looks again, as often as this.
constexpr int kFindRetries = 3;
} // namespace

// A backward search starts at the selection's start, so the current match is not found again; a
// forward one starts at the caret, which selectAndReveal leaves at a match's end.
void LogTextView::find(const QString& text, bool matchCase, bool backwards)
{
    // Letters fold as the user's language folds them (the box's locale is the system's).
    startFind(FindRequest{text, matchCase, backwards, backwards ? std::min(anchor_, cursor_) : cursor_,
                          caseFoldingOf(locale())},
              kFindRetries);
}

void LogTextView::startFind(const FindRequest& request, int retries)
{
    // followSource sets this flag again while the job runs.
    grewDuringFind_ = false;
    // The search reads a snapshot, so edits and growth made after this point do not reach it.
    find_.start(
        this,
        [log = document_.snapshot(), request](const std::atomic<bool>& stop) { return findInLog(log, request, stop); },
        [this, request, retries](FindResult result) {
            // Text that came while it looked lies where it did not look, or reads anew: what it
            // found, or that it went round, may no longer hold.
            if (grewDuringFind_ && retries > 0 && (!result.found || result.wrapped)) {
                // A retry starts from the caret or selection as they are now, with one retry
                // fewer, so there are at most kFindRetries extra searches.
                FindRequest again = request;
                again.from = request.backwards ? std::min(anchor_, cursor_) : cursor_;
                return startFind(again, retries - 1);
            }
            if (result.found)
                selectAndReveal(result.start, result.end);
            // A search may be the first to see that the file changed on disk; the change is
            // reported once, as in paintEvent.
            if (document_.source()->changed() && !std::exchange(changeReported_, true))
                Q_EMIT sourceChanged();
            Q_EMIT findFinished(result.found, result.wrapped);
        });
}

void LogTextView::selectAndReveal(TextPos anchor, TextPos cursor)
{
    // A match already within a page below the top leaves the view where it is; otherwise the
    // match's row goes about a third of a page down, for example 10 rows below the top on a 30-row
    // page.
    const RowKey lastInSight = stepRows(top_, pageRows() - 1);
    if (anchor.row < top_ || anchor.row > lastInSight)
        setTop(stepRows(anchor.row, -pageRows() / 3));
    select(anchor, cursor);
}

// Copying a selection of the log viewer's text, of any size.
namespace {
// Larger selections are read off the window's thread.
constexpr qint64 kCopyAtOnceBytes = 1 << 20;
} // namespace

void LogTextView::copySelection()
{
    const auto [from, to] = std::minmax(anchor_, cursor_);
    // Size is judged by the bytes between the two rows' coordinates; below 1 << 20, the text is
    // copied here at once.
    if (document_.coordinateOf(to.row) - document_.coordinateOf(from.row) < kCopyAtOnceBytes) {
        QApplication::clipboard()->setText(document_.text(from, to));
        return;
    }
    // Larger selections are extracted from a snapshot in the background, and copyFinished follows
    // once the clipboard holds the text.
    copy_.start(
        this,
        [log = document_.snapshot(), from = from, to = to](const std::atomic<bool>& stop) {
            const LogBytes bytes(log.source, *log.scan);
            return extractLogText(log, bytes, from, to, &stop);
        },
        [this](QString text) {
            QApplication::clipboard()->setText(text);
            Q_EMIT copyFinished();
        });
}

// The text box while the engine writes the log: the new text comes in below what is shown.
namespace {
// A screen reader is told of new text at most this often, and of its last characters at most.
constexpr int kAnnounceMs = 250;
constexpr qint64 kAnnouncedCharacters = 4096;
} // namespace

// Where a place in the log's own rows lies in its bytes; nothing for a place in the edited rows.
std::optional<qint64> LogTextView::byteOf(const LogBytes& bytes, TextPos pos) const
{
    // Edited rows have no bytes in the log, so their places cannot be carried across growth.
    if (document_.snapshot().edits.count(pos.row.at) != 0)
        return std::nullopt;
    return byteOfPlace(bytes, pos);
}

void LogTextView::followSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    // A view at the last top keeps following the end as new rows come in.
    const bool atEnd = top_ >= lastTop_;
    const LogSnapshot before = document_.snapshot();
    // Counted only for readers: this is where the new text starts for announceInserted.
    const qint64 countBefore = QAccessible::isActive() ? document_.characterCount() : 0;
    // The caret and the selection are kept by their bytes: the verdict on the encoding may change,
    // and a long last line may be cut into rows where it was not.
    const std::optional<qint64> cursor = byteOf(document_.bytes(), cursor_);
    const std::optional<qint64> anchor = byteOf(document_.bytes(), anchor_);
    document_.followSource(std::move(source), std::move(scan));
    // A place with no byte keeps its position as it was.
    if (cursor)
        cursor_ = placeOfByte(document_.bytes(), *cursor);
    if (anchor)
        anchor_ = placeOfByte(document_.bytes(), *anchor);
    if (find_.running())
        grewDuringFind_ = true;
    top_ = document_.validRow(top_);
    updateScrollRange();
    // setTop also puts the bar's value back after the range changes.
    setTop(atEnd ? lastTop_ : top_);
    // announceFrom_ < 0 means no announcement is pending; growth during the wait joins the one
    // already waiting, which starts from the count before the first growth.
    if (QAccessible::isActive() && announceFrom_ < 0) {
        announceFrom_ = countBefore;
        if (!announce_) {
            announce_ = new QTimer(this);
            announce_->setSingleShot(true);
            connect(announce_, &QTimer::timeout, this, &LogTextView::announceInserted);
        }
        announce_->start(kAnnounceMs);
    }
}

// Tells a screen reader of the text that came since the last telling, a few times a second at most.
void LogTextView::announceInserted()
{
    const qint64 count = document_.characterCount();
    // At most the last kAnnouncedCharacters are told; for example, with announceFrom_ at 10,000
    // and a count of 20,000, the text from 15,904 on is told.
    const qint64 from = std::max(announceFrom_, count - kAnnouncedCharacters);
    announceFrom_ = -1;
    // Nothing has come since the count was taken.
    if (from >= count)
        return;
    // The offset is capped at INT_MAX, because the event takes an int.
    QAccessibleTextInsertEvent inserted(this, int(std::min<qint64>(from, INT_MAX)),
                                        document_.text(document_.positionOfOffset(from), document_.end()));
    QAccessible::updateAccessibility(&inserted);
}

// What screen readers are told: a window of the text around the caret, and that it changed.
int LogTextView::readerOffsetOf(TextPos pos) const
{
    // Offsets are relative to readerBase_, the window's start, and clamped into the window, so
    // places outside it read as its ends.
    return int(std::clamp<qsizetype>(offsetOf(pos) - readerBase_, 0, readerCharacterCount()));
}

// The window moves so that the caret stands in its middle half, and assistive tools are told that
// the text has changed: they read it afresh around the caret.
void LogTextView::followCaretForReaders()
{
    const qsizetype count = characterCount();
    // A text that fits one window, with the window never moved, needs no change.
    if (count <= kReaderWindow && readerBase_ == 0)
        return;
    const qsizetype caret = offsetOf(cursor_);
    // With a window of length W, the caret may lie from base + W/4 to base + 3W/4 before the
    // window moves.
    if (caret >= readerBase_ + kReaderWindow / 4 && caret <= readerBase_ + kReaderWindow * 3 / 4)
        return;
    // The new base centres the caret, clamped so that the window stays within the text.
    const qsizetype base = std::clamp<qsizetype>(caret - kReaderWindow / 2, 0, std::max<qsizetype>(0, count - kReaderWindow));
    if (base == readerBase_)
        return;
    readerBase_ = base;
    // Readers read the moved window afresh.
    textChanged();
}

// Tells assistive tools that the text has changed.
void LogTextView::textChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&changed);
    }
}
