#pragma once
#include <QByteArrayView>
#include <QString>

// How the log viewer turns the log's bytes into text: UTF-8 when the whole log is valid UTF-8,
// else the engine's 8-bit code page, one character for each byte.
enum class LogEncoding { Utf8, CodePage };

// The one place where the log's bytes become text; line breaks are left as they are.
QString decodeLog(QByteArrayView bytes, LogEncoding encoding);

// The character a byte stands for in the code page.
char16_t codePageCharacter(unsigned char byte);

// UTF-16 units of `bytes` as decodeLog gives them, counting a CR LF pair (or a lone CR or LF) as the
// one "\n" the viewer shows for it. `afterCR`: the byte before `bytes` is a CR (so that a leading
// LF belongs to it). Exact for valid UTF-8 and for the code page.
qint64 countLogUnits(QByteArrayView bytes, LogEncoding encoding, bool afterCR);

// The bytes that `text` takes in the log's encoding (each character of the code page one byte).
qsizetype encodedLength(QStringView text, LogEncoding encoding);

inline bool isLineBreakByte(char c) { return c == '\r' || c == '\n'; }
// A UTF-8 continuation byte (10xxxxxx).
inline bool isTrailByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
