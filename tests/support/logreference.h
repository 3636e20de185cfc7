#pragma once
// The log viewer's reading of a log, done the plain way that its sparse index, its rows and its
// Find must agree with: the whole log read from its first byte, one character after another. Shared
// by the tests and the log document's fuzzer, so it needs nothing of Qt Test.
#include "logview/core/bytes/logencoding.h"
#include "logview/core/document/logrows.h"
#include "text/casefolding.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// The reading a test names by its code page's number; 65001 is UTF-8.
LogEncoding encodingOfCodePage(int codePage);
// The reading's name, for messages: "UTF-8", "Windows-932".
QString encodingName(const LogEncoding& encoding);

// Whether the bytes are valid UTF-8: no overlong form, no surrogate, nothing beyond U+10FFFF, no
// sequence cut short.
bool referenceIsUtf8(const QByteArray& bytes);
// How the viewer reads a log whose engine writes in `codePage` (65001: UTF-8): as UTF-8 when the
// whole log is valid UTF-8, else in the code page, Windows-1252 for an engine that writes UTF-8.
LogEncoding referenceReading(const QByteArray& bytes, int codePage);

struct ReferenceCharacter {
    qint64 start = 0; // its first byte
    qint64 end = 0;   // after its last byte
    char32_t code = 0;
};
// Every character of `bytes` in order; a byte order mark is a character wherever it stands. UTF-8
// must be valid; a code page reads by wine's own table (winecodepages.h).
QList<ReferenceCharacter> referenceCharacters(const QByteArray& bytes, const LogEncoding& encoding);

// Whether a character starts at each byte (and at the end).
QList<bool> referenceCharacterStarts(const QByteArray& bytes, const LogEncoding& encoding);
QList<bool> referenceCharacterStarts(const QList<ReferenceCharacter>& characters, qint64 size);

// Every match of `needle` as [first byte, after the last byte), found by comparing characters
// (folded by ICU unless the case must match) at each character's start. Line breaks in `needle` are
// dropped.
QList<QPair<qint64, qint64>> referenceMatches(const QByteArray& bytes, const QString& needle, bool matchCase,
                                              const LogEncoding& encoding,
                                              CaseFolding folding = CaseFolding::Standard);
// The same in the characters of a log already read (referenceCharacters).
QList<QPair<qint64, qint64>> referenceMatches(const QList<ReferenceCharacter>& characters, const QString& needle,
                                              bool matchCase, CaseFolding folding = CaseFolding::Standard);

// The whole text with every CR LF and lone CR as one "\n".
QString referenceText(const QByteArray& bytes, const LogEncoding& encoding);
QString referenceText(const QList<ReferenceCharacter>& characters);

// UTF-16 units of referenceText before each byte, and at the end (size + 1 entries); a byte inside a
// character has its character's count, and the LF of a CR LF the count after the CR's "\n".
QList<qint64> referenceUnitsBefore(const QByteArray& bytes, const LogEncoding& encoding);
QList<qint64> referenceUnitsBefore(const QList<ReferenceCharacter>& characters, qint64 size);

// The rows by their definition: lines split at LF, CR LF or CR, then the text of each line longer
// than a segment cut at the multiples of the segment size (moved over up to three continuation
// bytes, or in a double-byte page to the next character's start) that lie at least the margin
// inside it.
QList<logrows::Row> referenceRows(const QByteArray& bytes, const LogEncoding& encoding);
QList<logrows::Row> referenceRows(const QByteArray& bytes, const LogEncoding& encoding, const QList<bool>& starts);
