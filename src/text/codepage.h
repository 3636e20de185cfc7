#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

// The 8-bit encoding a job file and the engine's log are written in. A Windows engine reads its ANSI
// code page, named by its Windows number (1252, 1251, 932, 65001 for UTF-8, ...); a native engine on
// Linux reads its locale's character set, named as the locale names it ("UTF-8", "ISO-8859-2").
class CodePage {
public:
    CodePage() = default; // Windows-1252
    static CodePage windows(uint32_t number);
    // "UTF-8" in any spelling becomes code page 65001.
    static CodePage charset(const QByteArray& name);

    uint32_t windowsNumber() const { return number_; } // 0 for a character set named otherwise
    const QByteArray& charsetName() const { return name_; } // empty for a Windows code page
    bool isUtf8() const { return number_ == kUtf8; }
    // For messages: "Windows-1252", "UTF-8", "ISO-8859-2".
    QString displayName() const;

    bool operator==(const CodePage&) const = default;

    static constexpr uint32_t kUtf8 = 65001;

private:
    uint32_t number_ = 1252;
    QByteArray name_;
};

// The text in the code page, every character exactly as the code page reads it back, or the place
// of the first character it cannot hold. Nothing is ever replaced by "?" or by a look-alike (the
// "best fit" that would write "Łódź" as "Lodz").
struct EncodedText {
    QByteArray bytes;          // empty when a character cannot be written
    qsizetype unwritable = -1; // index in the text of the first character that cannot be written
    bool ok() const { return unwritable < 0; }
};
EncodedText encodeText(QStringView text, const CodePage& codePage);

// The bytes as the code page reads them; a byte sequence it does not define becomes U+FFFD.
QString decodeCodePage(QByteArrayView bytes, const CodePage& codePage);

// A text file (a job file, a log) as the configurator reads it: as UTF-8 when its bytes are valid
// UTF-8 (a file written by hand on Linux), otherwise in the code page; when the code page is UTF-8
// itself, as Windows-1252, so that no byte is lost.
QString decodeText(QByteArrayView bytes, const CodePage& codePage);

// The character at `index` (both halves of a surrogate pair) for a message: "Ł" (U+0141), or only
// "U+0009" for a control character.
QString describeCharacter(QStringView text, qsizetype index);

// True when the byte starts a two-byte character in the code page: Windows' double-byte code pages
// 932 (Japanese), 936 (Chinese, simplified), 949 (Korean) and 950 (Chinese, traditional). Every other
// code page here is read one byte at a time, or is UTF-8.
bool isLeadByte(const CodePage& codePage, unsigned char byte);

// This system's own 8-bit encoding: the ANSI code page on Windows, the locale's character set
// (LC_ALL, LC_CTYPE, LANG) elsewhere.
CodePage systemCodePage();
