#pragma once
// The log viewer's reading of a log, done the plain way that its sparse index, its rows and its
// Find must agree with: the whole log read from its first byte, one character after another.
#include "results/logviewer_codec.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// The reading a test names by its code page's number; 65001 is UTF-8.
LogEncoding encodingOfCodePage(int codePage);

struct ReferenceCharacter {
    qint64 start = 0; // its first byte
    qint64 end = 0;   // after its last byte
    char32_t code = 0;
};
// Every character of `bytes` in order. UTF-8 must be valid.
QList<ReferenceCharacter> referenceCharacters(const QByteArray& bytes, const LogEncoding& encoding);

// Whether a character starts at each byte (and at the end).
QList<bool> referenceCharacterStarts(const QByteArray& bytes, const LogEncoding& encoding);

// Every match of `needle` as [first byte, after the last byte), found by comparing characters
// (folded unless the case must match) at each character's start. Line breaks in `needle` are dropped.
QList<QPair<qint64, qint64>> referenceMatches(const QByteArray& bytes, const QString& needle, bool matchCase,
                                              const LogEncoding& encoding);

// The whole text with every CR LF and lone CR as one "\n".
QString referenceText(const QByteArray& bytes, const LogEncoding& encoding);
