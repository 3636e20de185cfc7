#pragma once
#include "text/codepage.h"
#include "text/codepagetable.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

// How the log viewer reads the log's bytes as characters: as UTF-8 when the whole log is valid
// UTF-8, else in the engine's code page (codepagetable.h): one byte a character, or in a double-byte
// page one or two. A log whose engine writes UTF-8 but that is not valid UTF-8 reads as
// Windows-1252, so that no byte is lost.
class LogEncoding {
public:
    LogEncoding() = default; // UTF-8
    static LogEncoding utf8() { return {}; }
    // The log's reading in `codePage` when it is not UTF-8.
    static LogEncoding codePage(const CodePage& codePage);

    bool isUtf8() const { return !table_; }
    bool isDoubleByte() const { return table_ && table_->isDoubleByte(); }
    const CodePageTable& table() const { return *table_; }
    bool operator==(const LogEncoding& other) const { return table_ == other.table_; }

private:
    std::shared_ptr<const CodePageTable> table_;
};

// What View Log shows for a log that is not UTF-8 and whose character set it does not read (the
// EUC-JP, GB18030 or Big5 of a native engine's locale, CodePageTable::readsByTable), instead of
// replacement characters.
QString unreadableLogText(const CodePage& codePage);

// The one place where the log's bytes become text; line breaks are left as they are. `bytes`
// starts with a character (a double-byte page's pair is never entered half way).
QString decodeLog(QByteArrayView bytes, const LogEncoding& encoding);

// UTF-16 units of `bytes` as decodeLog gives them, counting a CR LF pair (or a lone CR or LF) as the
// one "\n" the viewer shows for it. `afterCR`: the byte before `bytes` is a CR (so that a leading
// LF belongs to it). `inside`: the first byte is the second byte of a double-byte character begun
// before `bytes`. A character that `bytes` cuts off at its end counts whole.
qint64 countLogUnits(QByteArrayView bytes, const LogEncoding& encoding, bool afterCR, bool inside = false);

// The bytes that the first `units` UTF-16 units of `bytes` (decoded from its start, no line breaks)
// take: where a place in a row lies in its bytes.
qsizetype bytesOfUnits(QByteArrayView bytes, const LogEncoding& encoding, qsizetype units);

// Where characters start in a double-byte page: true when a character starts at `at` in `bytes`.
// `insideAtZero`: the first byte of `bytes` is the second byte of a pair begun before it. Reads back
// from `at` to the nearest byte that settles where characters start (CodePageTable::settlesStart).
bool startsCharacter(QByteArrayView bytes, qint64 at, const CodePageTable& table, bool insideAtZero);

inline bool isLineBreakByte(char c) { return c == '\r' || c == '\n'; }
