#pragma once
#include "text/utf8.h"

#include <QtGlobal>

class BlockChecksum;
class CodePageTable;

// What the scan learns from one block of the log's bytes.
struct BlockCounts {
    qint64 trail = 0;     // UTF-8 continuation bytes
    qint64 fourByte = 0;  // leads of four-byte UTF-8 sequences (a surrogate pair each)
    qint64 crlf = 0;      // LFs that follow a CR
    qint64 seconds = 0;   // second bytes of a double-byte code page's pairs
};

// Where reading in a double-byte code page stands between two bytes: whether the byte before began
// a pair (a lead byte that started a character).
struct DoubleByteReading {
    const CodePageTable* table = nullptr; // null: the code page is not double-byte
    bool lead = false;
    // Reads `size` bytes and returns how many of them are a pair's second byte: a byte at a time.
    qint64 read(const unsigned char* bytes, qint64 size);
    // The same, 64 bytes at a time where the code page allows.
    qint64 readMany(const unsigned char* bytes, qint64 size);
};


// Counts one block, adds it to its checksum, feeds the validator while it is still valid and reads
// it in the double-byte code page, if there is one (counts.seconds). `afterCR`: the byte before the block is a CR.
BlockCounts scanBlock(const char* data, qint64 size, bool afterCR, Utf8Validator& validator, BlockChecksum& checksum,
                      DoubleByteReading& doubleByte);
