#pragma once
#include <QByteArray>
#include <QString>

#include <compare>
#include <vector>

// A place in the text: a line of the document and a character (UTF-16 unit) in it.
struct TextPos {
    qsizetype line = 0;
    qsizetype column = 0;
    auto operator<=>(const TextPos&) const = default;
};

// The text of the log viewer. A large log stays as its 8-bit bytes with an index of its lines; a
// line is decoded only when it is shown, and a line the user edits is kept as text of its own.
// Lines longer than kSegmentBytes are cut into segments that carry no line break between them, so
// that no single line is ever laid out whole.
class LogDocument {
public:
    static constexpr qsizetype kSegmentBytes = 2048;

    // Text in the system's 8-bit encoding; when it is not valid there it is read as Windows-1252.
    void setBytes(QByteArray bytes);
    void setText(const QString& text);

    qsizetype lineCount() const { return qsizetype(lines_.size()); }
    QString lineText(qsizetype line) const;
    // False when the line is a segment continued on the next line without a line break.
    bool endsWithBreak(qsizetype line) const { return lines_[size_t(line)].hardBreak; }
    TextPos end() const;

    // Both return the position just after the change; `text` may hold "\n" line breaks.
    TextPos insert(TextPos at, const QString& text);
    TextPos remove(TextPos from, TextPos to);
    QString text(TextPos from, TextPos to) const;
    QString toPlainText() const { return text({}, end()); }

    // The neighbouring character positions, stepping over segment joins as over one character.
    TextPos previous(TextPos p) const;
    TextPos next(TextPos p) const;

    // CR LF and lone CR as "\n", the only line break the document knows.
    static QString withPlainLineBreaks(QString text);

private:
    struct Line {
        qint64 start = 0;      // in bytes_, or -1 when the text is in edits_
        qint32 size = 0;       // bytes, or the index in edits_
        bool hardBreak = true; // a line break follows (not so for the last line)
    };
    void indexLines();
    void replaceLines(qsizetype first, qsizetype count, const QStringList& texts, bool lastBreak);
    QString decode(const char* data, qsizetype size) const;

    QByteArray bytes_;
    bool systemEncoding_ = true;
    std::vector<Line> lines_{Line{}};
    std::vector<QString> edits_;
};
