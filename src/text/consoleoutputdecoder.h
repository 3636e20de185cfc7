#pragma once
#include "text/codepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A console program's output turned into text as it comes in, one read at a time. Each line (up to
// and including its CR or LF) that is valid UTF-8 is read as UTF-8, any other line in the console's
// code page, so that a program writing UTF-8 and one writing its console's code page both read
// right. A character split between two reads, a UTF-8 sequence or a lead byte and its trail byte,
// comes out whole with the second read.
//
// Text shows as soon as its reading is certain: a line's ASCII at once (it reads the same either
// way), the rest of a line once it has been found not to be UTF-8, or once the line has ended.
class ConsoleOutputDecoder {
public:
    explicit ConsoleOutputDecoder(const CodePage& codePage);

    const CodePage& codePage() const { return codePage_; }
    // The text of what has come so far, as far as it can be told; the rest waits for the next read.
    QString decode(QByteArrayView bytes);
    // What still waits, at the end of the output, read as a line that has ended (a lead byte with no
    // trail byte reads as U+FFFD).
    QString flush();

private:
    QString decodeLine(QByteArrayView line);
    qsizetype decodeOpenLine(QByteArrayView bytes, QString& out);
    qsizetype wholeCharacters(QByteArrayView bytes) const;

    CodePage codePage_;
    QByteArray held_;           // the current line's bytes not yet shown
    qsizetype checkedUtf8_ = 0; // how many of them are known to be whole, valid UTF-8 characters
    bool codePageLine_ = false; // the current line has been found not to be UTF-8
};
