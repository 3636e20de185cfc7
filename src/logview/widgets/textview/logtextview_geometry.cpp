// Where rows of the log viewer's text box lie on screen.
#include "logview/widgets/textview/logtextview.h"

#include <QTextLayout>

TextPos LogTextView::rowStep(TextPos from, int rows) const
{
    QTextLayout layout;
    layoutRow(layout, from.row);
    const QTextLine current = layout.lineForTextPosition(int(from.column));
    const qreal x = current.isValid() ? current.cursorToX(int(from.column)) : 0;
    int target = (current.isValid() ? current.lineNumber() : 0) + rows;
    RowKey row = from.row;
    while (target < 0) {
        const std::optional<RowKey> before = document_.previousRow(row);
        // Above the first row there is nowhere to go, so the result is the start of the topmost
        // row.
        if (!before)
            return {row, 0};
        row = *before;
        layoutRow(layout, row);
        target += layout.lineCount();
    }
    while (target >= layout.lineCount()) {
        const std::optional<RowKey> after = document_.nextRow(row);
        if (!after)
            return document_.end();
        // This subtraction must come before the next layoutRow, because lineCount() still belongs
        // to the row being left.
        target -= layout.lineCount();
        row = *after;
        layoutRow(layout, row);
    }
    return {row, layout.lineAt(target).xToCursor(x)};
}

// Adds up row heights from kMargin, starting at top_, until a row reaches below point.y. A point
// below every row falls to the last row. The column comes from the x measured past the left
// margin.
TextPos LogTextView::positionAt(QPoint point) const
{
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
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The row's last line takes any y below its lines, so the loop always returns from inside.
        if (point.y() < y + line.y() + line.height() || i + 1 == layout.lineCount())
            return {row, line.xToCursor(point.x() - kMargin)};
    }
    return {row, 0};
}

// Scrolls as little as it can. A cursor above the top becomes the top row. Otherwise it climbs
// from the cursor's row while the rows above still fit in the viewport.
void LogTextView::ensureCursorVisible()
{
    if (cursor_.row < top_) {
        setTop(cursor_.row);
        return;
    }
    QTextLayout layout;
    layoutRow(layout, cursor_.row);
    const QTextLine line = layout.lineForTextPosition(int(cursor_.column));
    // Only the part down to the cursor's wrapped line must fit, not the whole row. A column with
    // no line uses the row's full height.
    const qreal rowBottom = line.isValid() ? line.y() + line.height() : layout.boundingRect().height();
    const qreal room = viewport()->height() - 2 * kMargin;
    qreal height = rowBottom;
    RowKey top = cursor_.row;
    // Reaching top_ means the cursor is already in view, so top stays at top_ and nothing is set.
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

// Returns a box in viewport coordinates. It is empty for rows above top_, for rows that start
// below the viewport's bottom, and for a column that has no line.
QRect LogTextView::characterRect(TextPos pos) const
{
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
            // At the end of a row there is no next character, so the width is 1, marking the
            // caret's spot. Any width is raised to at least 1.
            const qreal width = pos.column < layout.text().size() ? line.cursorToX(int(pos.column) + 1) - x : 1;
            return QRectF(kMargin + x, y + line.y(), std::max<qreal>(width, 1), line.height()).toAlignedRect();
        }
        y += layout.boundingRect().height();
    }
    return {};
}
