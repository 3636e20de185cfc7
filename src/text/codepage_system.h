#pragma once
// The conversions each system does its own way (iconv on Linux, WideCharToMultiByte and
// MultiByteToWideChar on Windows), behind codepage.h and codepagetable.h.
#include "text/codepage.h"

#include <array>
#include <optional>
#include <vector>

// The text in the code page, or nothing when the system's converter cannot write some character of
// it. It may still write a character differently from how it reads it back (Windows' best fit):
// encodeText compares.
std::optional<QByteArray> systemEncode(QStringView text, const CodePage& codePage);

// The characters of a code page as the system's converter reads them, asked one sequence at a time:
// each byte alone, and each lead byte of a double-byte page (isLeadByte) with each byte from 0x40
// on. kNone where the bytes are not exactly one character.
struct SystemCharacters {
    static constexpr char16_t kNone = 0xFFFF; // not a character: no byte sequence stands for it
    std::array<char16_t, 256> singles{};
    std::vector<std::array<char16_t, 256>> pairs = std::vector<std::array<char16_t, 256>>(256); // by lead byte
    // A character set whose characters take more than one byte and that is none of the double-byte
    // pages (EUC-JP, GB18030, Big5 of a native engine's locale): it cannot be read a byte at a time.
    bool multiByte = false;
};
SystemCharacters systemCharacters(const CodePage& codePage);

// The bytes of a multi-byte character set (SystemCharacters::multiByte) as the system reads them;
// undefined sequences become U+FFFD. Every other code page reads through its CodePageTable.
QString systemDecode(QByteArrayView bytes, const CodePage& codePage);
