// Where lines and rows of the log viewer's text box lie on screen.
#include "results/logviewer_textview.h"

#include <QScrollBar>
#include <QTextLayout>

TextPos LogTextView::rowStep(TextPos from, int rows) const
{
    QTextLayout layout;
    layoutLine(layout, from.line);
    const QTextLine current = layout.lineForTextPosition(int(from.column));
    const qreal x = current.isValid() ? current.cursorToX(int(from.column)) : 0;
    int target = (current.isValid() ? current.lineNumber() : 0) + rows;
    qsizetype line = from.line;
    while (target < 0) {
        // Moving above the first row stops at the default position.
        if (line == 0)
            return {};
        layoutLine(layout, --line);
        target += layout.lineCount();
    }
    while (target >= layout.lineCount()) {
        if (line + 1 >= document_.lineCount())
            return document_.end();
        target -= layout.lineCount();
        layoutLine(layout, ++line);
    }
    // The x found on the starting row picks the nearest column in the target row.
    return {line, layout.lineAt(target).xToCursor(x)};
}

// Walks the shown lines, summing their wrapped heights to find the line under y, then that line's
// rows to find the row. A point below the text falls on the last line and row.
TextPos LogTextView::positionAt(QPoint point) const
{
    qreal y = kMargin;
    QTextLayout layout;
    qsizetype line = firstLine();
    for (; line < document_.lineCount(); ++line) {
        layoutLine(layout, line);
        const qreal height = layout.boundingRect().height();
        if (point.y() < y + height || line + 1 == document_.lineCount())
            break;
        y += height;
    }
    line = std::min(line, document_.lineCount() - 1);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine row = layout.lineAt(i);
        if (point.y() < y + row.y() + row.height() || i + 1 == layout.lineCount())
            return {line, row.xToCursor(point.x() - kMargin)};
    }
    return {line, 0};
}

// Scrolls only when needed. A cursor above the view becomes the first line. Otherwise the heights
// of the lines above the cursor row are added until they exceed the viewport, and that line
// becomes the top only if the first shown line no longer fits.
void LogTextView::ensureCursorVisible()
{
    const qsizetype first = firstLine();
    if (cursor_.line < first) {
        verticalScrollBar()->setValue(int(cursor_.line));
        return;
    }
    QTextLayout layout;
    layoutLine(layout, cursor_.line);
    const QTextLine row = layout.lineForTextPosition(int(cursor_.column));
    // Falls back to the full line height when no row holds the column.
    const qreal rowBottom = row.isValid() ? row.y() + row.height() : layout.boundingRect().height();
    const qreal room = viewport()->height() - 2 * kMargin;
    qreal height = rowBottom;
    qsizetype top = cursor_.line;
    for (; top > first; --top) {
        QTextLayout above;
        layoutLine(above, top - 1);
        const qreal h = above.boundingRect().height();
        if (height + h > room)
            break;
        height += h;
    }
    if (top > first)
        verticalScrollBar()->setValue(int(top));
}
