// Keyboard and mouse editing of the log viewer's text box.
#include "logview/widgets/textview/logtextview.h"

#include "text/linebreaks.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

// Every cursor move goes through here. Drop moves the anchor onto the cursor; Extend leaves the
// anchor, so the selection grows or shrinks. Afterwards it scrolls, repaints and, only while
// assistive tools are active, sends them a caret or selection event.
void LogTextView::placeCursor(TextPos pos, Selection selection)
{
    // Read before the move, so that collapsing a selection still sends a selection event, and
    // readers learn that it is now empty.
    const bool hadSelection = anchor_ != cursor_;
    cursor_ = pos;
    if (selection == Selection::Drop)
        anchor_ = pos;
    ensureCursorVisible();
    viewport()->update();
    if (!QAccessible::isActive())
        return;
    // Runs before any reader offset below is taken; the accessible interface's cursorPosition does
    // the same.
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

// Removes the selection, if any, then inserts text where the removal left off; empty text only
// deletes. The reader's offset and the removed text are read first, because after the edit they
// would describe different text.
void LogTextView::replaceSelection(const QString& text)
{
    // A search still running looks at the text as it was.
    find_.cancel();
    const auto [from, to] = std::minmax(anchor_, cursor_);
    const int offset = QAccessible::isActive() ? readerOffsetOf(from) : 0;
    const QString removed = QAccessible::isActive() ? document_.text(from, to) : QString();
    TextPos at = anchor_ != cursor_ ? document_.remove(anchor_, cursor_) : cursor_;
    if (!text.isEmpty())
        at = document_.insert(at, text);
    textChanged();
    // The edit can change which rows exist, so top_ is checked against the document before
    // updateScrollRange works from it.
    top_ = document_.validRow(top_);
    updateScrollRange();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, offset, removed, text);
        QAccessible::updateAccessibility(&changed);
    }
    // Comes last, so the caret event follows the text update event.
    placeCursor(at, Selection::Drop);
}

// Passing the same position twice clears the selection and leaves the cursor there.
void LogTextView::select(TextPos anchor, TextPos cursor)
{
    anchor_ = anchor;
    placeCursor(cursor, Selection::Extend);
}

bool LogTextView::handleEditKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        // Copy with nothing selected leaves the clipboard as it was. Cut with nothing selected
        // still calls replaceSelection, which then removes and inserts nothing.
        if (anchor_ != cursor_)
            copySelection();
        if (event->matches(QKeySequence::Cut))
            replaceSelection(QString());
    } else if (event->matches(QKeySequence::Paste)) {
        replaceSelection(withPlainLineBreaks(QApplication::clipboard()->text()));
    } else if (event->matches(QKeySequence::SelectAll)) {
        // {} is the document's start; an anchor there with the cursor at the end selects
        // everything.
        anchor_ = {};
        placeCursor(document_.end(), Selection::Extend);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // With no selection, the character before (Backspace) or after (Delete) becomes the
        // selection, so the shared delete path removes exactly that character.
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
    // Each standard key maps to a move and to whether the anchor stays. Entries are tried in order
    // and the first match wins.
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
    // Pages step one less than a page, with a floor of 1, so one line of the old page stays in
    // view. For example, pageRows 30 gives 29, and pageRows 1 gives 1. rowStep counts wrapped
    // lines.
    const int page = std::max(1, pageRows() - 1);
    switch (move) {
    case Move::Left: return placeCursor(document_.previous(cursor_), selection);
    case Move::Right: return placeCursor(document_.next(cursor_), selection);
    case Move::Up: return placeCursor(rowStep(cursor_, -1), selection);
    case Move::Down: return placeCursor(rowStep(cursor_, 1), selection);
    case Move::Home: return placeCursor({cursor_.row, 0}, selection);
    // A row's text length is the position after its last character.
    case Move::End: return placeCursor({cursor_.row, document_.rowText(cursor_.row).size()}, selection);
    case Move::PageUp: return placeCursor(rowStep(cursor_, -page), selection);
    case Move::PageDown: return placeCursor(rowStep(cursor_, page), selection);
    case Move::Start: return placeCursor({}, selection);
    case Move::Finish: return placeCursor(document_.end(), selection);
    }
}

void LogTextView::keyPressEvent(QKeyEvent* event)
{
    // Movement keys are tried before editing keys; anything neither one handles goes to the scroll
    // area's own handler.
    if (handleMoveKey(event) || handleEditKey(event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void LogTextView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed input is inserted; text still being composed is ignored, but the event is
    // still accepted.
    if (!event->commitString().isEmpty())
        replaceSelection(event->commitString());
    event->accept();
}

void LogTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // Shift-click keeps the existing anchor and extends the selection to the clicked spot.
    placeCursor(positionAt(event->position().toPoint()),
                (event->modifiers() & Qt::ShiftModifier) ? Selection::Extend : Selection::Drop);
}

void LogTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // A drag above or below the viewport scrolls one row per move event, so the selection can grow
    // past the visible edge.
    if (at.y() < 0)
        setTop(stepRows(top_, -1));
    else if (at.y() > viewport()->height())
        setTop(stepRows(top_, 1));
    placeCursor(positionAt(at), Selection::Extend);
}
