#pragma once
#include "results/logviewer_document.h"

#include <QAbstractScrollArea>

#include <vector>

class QTextLayout;

// A multi-line, word-wrapping, editable text box with a vertical scroll bar, made for logs of any
// size: it lays out only the lines in sight, so a 100 MB log opens as fast as a small one. The
// scroll bar steps through the document's lines. Edits stay in the box and are saved nowhere.
class LogTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LogTextView(QWidget* parent = nullptr);
    ~LogTextView() override;

    // The 8-bit text of a log, shown as it stands; the bytes are shared, not copied.
    void setContent(QByteArray bytes);
    void setPlainText(const QString& text);
    QString toPlainText() const { return document_.toPlainText(); }
    const LogDocument& document() const { return document_; }
    TextPos cursorPosition() const { return cursor_; }
    QString selectedText() const { return document_.text(anchor_, cursor_); }
    TextPos anchorPosition() const { return anchor_; }
    // Moves the cursor to `cursor`, selecting from `anchor` (no selection when they are equal).
    void select(TextPos anchor, TextPos cursor);

    // Places as character offsets into the whole text, each line break one character: the terms in
    // which assistive tools such as screen readers read the text.
    qsizetype characterCount() const;
    qsizetype offsetOf(TextPos pos) const;
    TextPos positionOfOffset(qsizetype offset) const;
    // The character's box in the viewport; empty when its line is not in sight.
    QRect characterRect(TextPos pos) const;
    TextPos positionAt(QPoint point) const; // a point in the viewport
    void scrollToLine(qsizetype line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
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
    void layoutLine(QTextLayout& layout, qsizetype line) const;
    int wrapWidth() const;
    void ensureCursorVisible();
    void textChanged();
    const std::vector<qsizetype>& lineOffsets() const;
    void updateScrollRange();
    qsizetype firstLine() const;

    static constexpr int kMargin = 3; // between the frame and the text

    LogDocument document_;
    TextPos cursor_;
    TextPos anchor_;
    mutable std::vector<qsizetype> lineOffsets_; // where each line starts; empty until asked for
};
