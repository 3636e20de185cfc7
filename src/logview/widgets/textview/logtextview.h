#pragma once
#include "logview/core/backgroundjob.h"
#include "logview/core/document/logdocument.h"
#include "logview/core/find/logfind.h"

#include <QAbstractScrollArea>

#include <algorithm>
#include <memory>
#include <optional>

class QTextLayout;
class QTimer;

// A multi-line, word-wrapping, editable text box with a vertical scroll bar, made for logs of any
// size: it reads and lays out only the rows in sight, so a log of gigabytes opens and moves as fast
// as a small one. The scroll bar runs along the log's bytes. Edits stay in the box and are saved
// nowhere.
class LogTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LogTextView(QWidget* parent = nullptr);
    ~LogTextView() override;

    // The log as read by its scan; the bytes are read when shown.
    void setSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan);
    // The same log grown (LogFollower): the caret, the selection and the edits stay where they are
    // in the log's bytes, and a view that shows the last row goes on showing it.
    void followSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan);
    void setPlainText(const QString& text);
    QString toPlainText() const { return document_.toPlainText(); }
    const LogDocument& document() const { return document_; }
    TextPos cursorPosition() const { return cursor_; }
    TextPos anchorPosition() const { return anchor_; }
    QString selectedText() const { return document_.text(anchor_, cursor_); }
    // Moves the cursor to `cursor`, selecting from `anchor` (no selection when they are equal).
    void select(TextPos anchor, TextPos cursor);
    // As select, and with the selection in the middle of the view when it has to scroll.
    void selectAndReveal(TextPos anchor, TextPos cursor);
    RowKey topRow() const { return top_; }

    // Places as character offsets into the whole text, each line break one character: the terms in
    // which assistive tools such as screen readers read the text.
    qsizetype characterCount() const { return document_.characterCount(); }
    qsizetype offsetOf(TextPos pos) const { return document_.offsetOf(pos); }
    TextPos positionOfOffset(qsizetype offset) const { return document_.positionOfOffset(offset); }
    // Assistive tools count in int: they are given a window of the text around the caret, at most
    // kReaderWindow characters from readerBase(), moved when the caret nears its edge.
    static constexpr qsizetype kReaderWindow = qsizetype(1) << 30;
    qsizetype readerBase() const { return readerBase_; }
    qsizetype readerCharacterCount() const { return std::min(kReaderWindow, characterCount() - readerBase_); }
    // A place as an offset into the window (clamped to it), and back.
    int readerOffsetOf(TextPos pos) const;
    TextPos positionOfReaderOffset(int offset) const { return positionOfOffset(readerBase_ + offset); }
    // Moves the window so that the caret stands in its middle half, where it does not.
    void followCaretForReaders();
    // The character's box in the viewport; empty when its row is not in sight.
    QRect characterRect(TextPos pos) const;
    TextPos positionAt(QPoint point) const; // a point in the viewport
    void scrollToRow(RowKey row);

    // Looks for the next (or previous) match of `text` after the caret (before the selection), off
    // the window's thread; the match is selected and shown, and findFinished tells the outcome.
    void find(const QString& text, bool matchCase, bool backwards);
    bool finding() const { return find_.running(); }

    // Room along the bottom edge, inside the frame, for a strip such as the find bar.
    void setBottomStrip(QWidget* strip);

Q_SIGNALS:
    // After a paint that showed the text set last.
    void textShown();
    // Ctrl+C of a large selection puts it on the clipboard when it has been read, and then says so.
    void copyFinished();
    void findFinished(bool found, bool wrapped);
    // The log has been rewritten, truncated or deleted since it was read (seen while reading it).
    void sourceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    enum class Move { Left, Right, Up, Down, Home, End, PageUp, PageDown, Start, Finish };
    // Whether a cursor move drops the selection or extends it (Shift held).
    enum class Selection { Drop, Extend };
    bool handleEditKey(QKeyEvent* event);
    bool handleMoveKey(QKeyEvent* event);
    void moveCursor(Move move, Selection selection);
    TextPos rowStep(TextPos from, int rows) const;
    void replaceSelection(const QString& text);
    void placeCursor(TextPos pos, Selection selection);
    void copySelection();
    void layoutRow(QTextLayout& layout, RowKey row) const;
    int wrapWidth() const;
    int pageRows() const;
    void ensureCursorVisible();
    void textChanged();
    void contentReplaced();
    void updateScrollRange();
    RowKey lastTopRow() const;
    void fitBottomStrip();
    void setTop(RowKey row);
    RowKey stepRows(RowKey from, int rows) const;
    void scrollBarMoved(int value);
    void scrollBarAction(int action);
    int barValueOf(RowKey row) const;
    std::optional<qint64> byteOf(const LogBytes& bytes, TextPos pos) const;
    void announceInserted();
    void startFind(const FindRequest& request, int retries);

    static constexpr int kMargin = 3; // between the frame and the text

    LogDocument document_;
    TextPos cursor_;
    TextPos anchor_;
    RowKey top_;
    RowKey lastTop_; // the top row with the last row at the bottom
    std::optional<RowKey> pendingTop_; // set by a scroll bar step, taken when its value arrives
    int coordinateShift_ = 0;          // scroll bar values are coordinates shifted right by this
    bool syncingBar_ = false;
    bool shownOnce_ = false;
    QWidget* strip_ = nullptr;
    BackgroundJob copy_;
    BackgroundJob find_;
    bool changeReported_ = false;
    bool grewDuringFind_ = false;
    qint64 announceFrom_ = -1; // the character count when text came that a screen reader is yet to be told of
    QTimer* announce_ = nullptr;
    qsizetype readerBase_ = 0; // where the assistive tools' window starts
};
