#pragma once
#include "logview/core/document/logdocument.h"

class LogBytes;

// Where a place in one of the log's own rows lies in the log's bytes, and back: the one pair of
// conversions between the places of the text and the bytes of the log.
qint64 byteOfPlace(const LogBytes& bytes, TextPos place);

// Which row a byte that ends a piece of text belongs to: a piece that ends at a cut ends its row
// rather than start the next one.
enum class ByteEdge { Start, End };
// The place of byte `at`, where a character starts (or the log ends): in the row that holds it, or
// for the end of a piece of text in the row that holds the byte before it.
TextPos placeOfByte(const LogBytes& bytes, qint64 at, ByteEdge edge = ByteEdge::Start);
