#pragma once
// The conversions each system does its own way (iconv on Linux, WideCharToMultiByte and
// MultiByteToWideChar on Windows), behind codepage.h.
#include "text/codepage.h"

#include <optional>

// The text in the code page, or nothing when the system's converter cannot write some character of
// it. It may still write a character differently from how it reads it back (Windows' best fit):
// encodeText compares.
std::optional<QByteArray> systemEncode(QStringView text, const CodePage& codePage);
// The bytes as the code page reads them; undefined sequences become U+FFFD.
QString systemDecode(QByteArrayView bytes, const CodePage& codePage);
