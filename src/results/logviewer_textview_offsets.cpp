// The log viewer's text as character offsets, for assistive tools.
#include "results/logviewer_textview.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

// Offsets are counted only once a tool asks for them: a large log costs nothing until then.
void LogTextView::textChanged()
{
    // The cache is rebuilt on the next lineOffsets() call.
    lineOffsets_.clear();
    // Tools are told only when accessibility is active, keeping edits cheap otherwise.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&changed);
    }
}

const std::vector<qsizetype>& LogTextView::lineOffsets() const
{
    if (lineOffsets_.empty()) {
        lineOffsets_.reserve(size_t(document_.lineCount()) + 1);
        qsizetype offset = 0;
        for (qsizetype line = 0; line < document_.lineCount(); ++line) {
            lineOffsets_.push_back(offset);
            // A line break is one character only for lines that end with one. For lines "ab" with
            // a break and "c", the offsets are [0, 3, 4], and the last entry is the total.
            offset += document_.lineText(line).size() + (document_.endsWithBreak(line) ? 1 : 0);
        }
        lineOffsets_.push_back(offset);
    }
    return lineOffsets_;
}

qsizetype LogTextView::characterCount() const
{
    return lineOffsets().back();
}

qsizetype LogTextView::offsetOf(TextPos pos) const
{
    return lineOffsets()[size_t(pos.line)] + pos.column;
}

TextPos LogTextView::positionOfOffset(qsizetype offset) const
{
    const std::vector<qsizetype>& starts = lineOffsets();
    offset = std::clamp<qsizetype>(offset, 0, starts.back());
    // The last line that starts at or before the offset; the offsets end with the total.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, offset);
    const qsizetype line = qsizetype(after - starts.begin()) - 1;
    // An offset on a line's break lands at that line's end column.
    return {line, std::min(offset - starts[size_t(line)], document_.lineText(line).size())};
}

QRect LogTextView::characterRect(TextPos pos) const
{
    qreal y = kMargin;
    // Sums wrapped heights from the first shown line; the walk stops once it passes the viewport's
    // bottom.
    for (qsizetype line = firstLine(); line <= pos.line && y < viewport()->height(); ++line) {
        QTextLayout layout;
        layoutLine(layout, line);
        if (line == pos.line) {
            const QTextLine row = layout.lineForTextPosition(int(pos.column));
            if (!row.isValid())
                return {};
            const qreal x = row.cursorToX(int(pos.column));
            // At a line's end there is no next character, so the box is given a width of 1.
            const qreal width = pos.column < layout.text().size() ? row.cursorToX(int(pos.column) + 1) - x : 1;
            return QRectF(kMargin + x, y + row.y(), std::max<qreal>(width, 1), row.height()).toAlignedRect();
        }
        y += layout.boundingRect().height();
    }
    return {};
}

void LogTextView::scrollToLine(qsizetype line)
{
    const qsizetype first = firstLine();
    // Leaves the view alone when the line already falls within one page of the first shown line.
    if (line < first || line >= first + verticalScrollBar()->pageStep())
        verticalScrollBar()->setValue(int(std::min<qsizetype>(line, INT_MAX)));
}
