// What screen readers read of the log viewer's text box: its accessible text interface.
#include "logview/widgets/textview/logtextviewaccessible.h"

#include "logview/core/document/textunits.h"
#include "logview/widgets/textview/logtextview.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {
// A paragraph or a line is answered as its row.
TextUnitKind unitKindOf(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary: return TextUnitKind::Character;
    case QAccessible::WordBoundary: return TextUnitKind::Word;
    case QAccessible::SentenceBoundary: return TextUnitKind::Sentence;
    case QAccessible::NoBoundary: return TextUnitKind::WholeText;
    default: return TextUnitKind::Row;
    }
}

// Presents LogTextView to assistive tools as multi-line editable text. Offsets go through the
// view's reader offset functions to become positions in the document, and text is read from the
// view's document.
class LogTextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LogTextViewAccessible(LogTextView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    // Answers the text interface with itself and leaves every other interface type to
    // QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // Only index 0 exists. Both ends are 0 when there is no selection. start is always the lower
    // end, whichever end holds the cursor.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || view()->anchorPosition() == view()->cursorPosition())
            return;
        const TextPos anchor = view()->anchorPosition();
        const TextPos cursor = view()->cursorPosition();
        *start = offset(std::min(anchor, cursor));
        *end = offset(std::max(anchor, cursor));
    }
    int selectionCount() const override { return view()->anchorPosition() != view()->cursorPosition() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Collapses the selection onto the cursor.
    void removeSelection(int) override { view()->select(view()->cursorPosition(), view()->cursorPosition()); }
    // start becomes the anchor and end the cursor, so the caret lands at end.
    void setSelection(int, int start, int end) override { view()->select(at(start), at(end)); }

    int cursorPosition() const override
    {
        view()->followCaretForReaders(); // a reader asks where the caret is before what is there
        return offset(view()->cursorPosition());
    }
    // Moving the caret this way also clears any selection.
    void setCursorPosition(int position) override { view()->select(at(position), at(position)); }

    QString text(int start, int end) const override { return view()->document().text(at(start), at(end)); }
    int characterCount() const override
    {
        view()->followCaretForReaders();
        return int(view()->readerCharacterCount());
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;

    // Converts the view's viewport box to screen coordinates. An empty box stays empty, so a
    // character out of view reports no place.
    QRect characterRect(int position) const override
    {
        const QRect box = view()->characterRect(at(position));
        return box.isEmpty() ? box : box.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The screen point is mapped into the viewport before positionAt, which works in viewport
        // coordinates.
        return offset(view()->positionAt(view()->viewport()->mapFromGlobal(point)));
    }
    // Only the row of start is brought into view; the end offset is not used.
    void scrollToSubstring(int start, int) override { view()->scrollToRow(at(start).row); }
    // No attributes are reported; the whole text counts as one run with none.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    LogTextView* view() const { return static_cast<LogTextView*>(widget()); }
    // Offsets in the window of the text that the view gives assistive tools (readerBase).
    int offset(TextPos pos) const { return view()->readerOffsetOf(pos); }
    TextPos at(int offset) const { return view()->positionOfReaderOffset(offset); }
    // The unit in the window's terms, cut to the window.
    TextUnit unitAt(qint64 offset, QAccessible::TextBoundaryType boundary) const
    {
        // The offset is clamped to [0, characterCount] and shifted by readerBase into document
        // terms. The unit found there is shifted back and clamped again. For example, with base
        // 1000 and offset 5, the lookup is at 1005; a unit spanning 990 to 1020 comes back as 0 to
        // 20, if characterCount is at least 20.
        const qint64 base = view()->readerBase();
        const TextUnit unit = textUnitAt(view()->document(), base + std::clamp<qint64>(offset, 0, characterCount()),
                                         unitKindOf(boundary));
        return {std::clamp<qint64>(unit.start - base, 0, characterCount()),
                std::clamp<qint64>(unit.end - base, 0, characterCount())};
    }
    QString textOf(TextUnit unit, int* start, int* end) const;
};

// A screen reader asks for the line at the cursor all the time: each such question is answered from
// the row that holds the offset, where the general answer would put the whole log into one string.
QString LogTextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                            int* end) const
{
    return textOf(unitAt(offset, boundary), start, end);
}

QString LogTextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                                int* end) const
{
    // The unit before is found by asking at one offset before this unit's start. At the window's
    // start the answer is an empty unit at 0.
    const TextUnit at = unitAt(offset, boundary);
    if (at.start <= 0)
        return textOf({0, 0}, start, end);
    return textOf(unitAt(at.start - 1, boundary), start, end);
}

QString LogTextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                               int* end) const
{
    // The unit after starts where this one ends. At the window's end the answer is an empty unit
    // at that end.
    const TextUnit at = unitAt(offset, boundary);
    if (at.end >= characterCount())
        return textOf({at.end, at.end}, start, end);
    return textOf(unitAt(at.end, boundary), start, end);
}

QString LogTextViewAccessible::textOf(TextUnit unit, int* start, int* end) const
{
    *start = int(unit.start);
    *end = int(unit.end);
    // Writes the bounds back to the caller first, then reads the text between them.
    return text(*start, *end);
}

QAccessibleInterface* logTextViewFactory(const QString& className, QObject* object)
{
    // Builds the interface only for widgets whose class name is LogTextView. Returning nullptr
    // leaves every other object to other factories.
    if (className == QLatin1String("LogTextView") && object && object->isWidgetType())
        return new LogTextViewAccessible(static_cast<LogTextView*>(object));
    return nullptr;
}
} // namespace

void installLogTextViewAccessibility()
{
    // A function-local static runs the installation on the first call only; later calls do
    // nothing.
    static const bool installed = [] {
        QAccessible::installFactory(logTextViewFactory);
        return true;
    }();
    (void)installed;
}
