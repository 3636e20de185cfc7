#pragma once
#include <QtGlobal>

class LogDocument;

// The pieces a screen reader asks for the text in.
enum class TextUnitKind { Character, Word, Sentence, Row, WholeText };

// The piece of text (a character, word, sentence, row...) that holds a character offset, found
// within its row, so that a screen reader's questions never need the whole text. A paragraph is
// answered as its row: a line longer than a segment is read a segment at a time.
struct TextUnit {
    qint64 start = 0;
    qint64 end = 0;
};
TextUnit textUnitAt(const LogDocument& document, qint64 offset, TextUnitKind kind);
