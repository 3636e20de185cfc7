#pragma once
// The plain reading of a whole log (support/logreference.h) laid out as the log document lays out
// its places: rows, character offsets into the whole text, and a place in a row for each offset.
#include "logview/core/document/logdocument.h"
#include "support/logreference.h"

struct LogDocumentReference {
    LogDocumentReference(const QByteArray& bytes, int codePage);

    QByteArray bytes;
    LogEncoding reading;
    QList<ReferenceCharacter> characters; // read once: each comparison reads these
    QString text;                   // CR LF and lone CR as "\n"
    QList<logrows::Row> rows;
    QList<qint64> unitsBefore;      // referenceUnitsBefore
    QList<qint64> rowOffsets;       // each row's first character's offset
    QList<qint64> byteOfOffset;     // the byte where each offset's character starts; -1 inside a surrogate pair

    qint64 characterCount() const { return text.size(); }
    qsizetype rowLength(qsizetype row) const { return unitsBefore[rows[row].textEnd] - rowOffsets[row]; }
    // The row that holds a byte (its line break included).
    qsizetype rowOfByte(qint64 byte) const;
    // The row of an offset: where a row is cut without a line break, the next row's start.
    qsizetype rowOfOffset(qint64 offset) const;
    bool isCharacterOffset(qint64 offset) const { return byteOfOffset[offset] >= 0; }
    TextPos positionOfOffset(qint64 offset) const;
    // Where Find puts a match's start and its end: the end in the row that holds its last byte.
    TextPos matchStart(qint64 byte) const;
    TextPos matchEnd(qint64 byte) const;
};
