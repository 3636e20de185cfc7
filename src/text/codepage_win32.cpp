// Code pages on Windows: the system's own converters. WideCharToMultiByte would silently write a
// look-alike ("best fit": "Łódź" as "Lodz" under Windows-1252) or "?"; WC_NO_BEST_FIT_CHARS and the
// default-character flag refuse both, and encodeText compares the reading back all the same.
#include "text/codepage_system.h"

#include <windows.h>

namespace {
UINT windowsPage(const CodePage& page)
{
    return page.windowsNumber() != 0 ? page.windowsNumber() : GetACP();
}

// The flags that refuse a character instead of replacing it, where the code page takes them: UTF-8
// and a few stateful pages (ISO-2022, GB18030) reject WC_NO_BEST_FIT_CHARS.
int convert(UINT page, QStringView text, char* out, int size, bool strict, BOOL* usedDefault)
{
    const auto* units = reinterpret_cast<LPCWCH>(text.utf16());
    if (page == CP_UTF8)
        return WideCharToMultiByte(page, WC_ERR_INVALID_CHARS, units, int(text.size()), out, size, nullptr, nullptr);
    return WideCharToMultiByte(page, strict ? WC_NO_BEST_FIT_CHARS : 0, units, int(text.size()), out, size, nullptr,
                               strict ? usedDefault : nullptr);
}
} // namespace

std::optional<QByteArray> systemEncode(QStringView text, const CodePage& codePage)
{
    if (text.isEmpty())
        return QByteArray();
    const UINT page = windowsPage(codePage);
    BOOL usedDefault = FALSE;
    bool strict = true;
    int size = convert(page, text, nullptr, 0, strict, &usedDefault);
    if (size <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        strict = false;
        size = convert(page, text, nullptr, 0, strict, &usedDefault);
    }
    if (size <= 0)
        return std::nullopt;
    QByteArray out(size, Qt::Uninitialized);
    if (convert(page, text, out.data(), size, strict, &usedDefault) != size || usedDefault)
        return std::nullopt;
    return out;
}

namespace {
// The one UTF-16 unit that exactly these bytes read as; kNone when they are not one character.
char16_t readSequence(UINT page, const char* bytes, int size)
{
    WCHAR units[4] = {};
    const int count = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes, size, units, 4);
    return count == 1 ? char16_t(units[0]) : SystemCharacters::kNone;
}
} // namespace

// With MB_ERR_INVALID_CHARS, so that an undefined sequence is told from the default character that
// MultiByteToWideChar would put in its place.
SystemCharacters systemCharacters(const CodePage& codePage)
{
    SystemCharacters table;
    const UINT page = windowsPage(codePage);
    const CodePage numbered = CodePage::windows(page);
    CPINFO info = {};
    const bool doubleByte = isLeadByte(numbered, 0x81);
    table.multiByte = GetCPInfo(page, &info) && info.MaxCharSize > 1 && !doubleByte && page != CP_UTF8;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        if (!isLeadByte(numbered, static_cast<unsigned char>(b))) {
            table.singles[size_t(b)] = readSequence(page, &byte, 1);
            continue;
        }
        table.singles[size_t(b)] = SystemCharacters::kNone;
        std::array<char16_t, 256>& row = table.pairs[size_t(b)];
        row.fill(SystemCharacters::kNone);
        for (int t = 0x40; t < 256; ++t) {
            const char pair[2] = {byte, char(t)};
            row[size_t(t)] = readSequence(page, pair, 2);
        }
    }
    return table;
}

QString systemDecode(QByteArrayView bytes, const CodePage& codePage)
{
    if (bytes.isEmpty())
        return QString();
    const UINT page = windowsPage(codePage);
    const int size = MultiByteToWideChar(page, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (size <= 0)
        return QString(bytes.size(), QChar(0xFFFD));
    QString out(size, Qt::Uninitialized);
    MultiByteToWideChar(page, 0, bytes.data(), int(bytes.size()), reinterpret_cast<LPWSTR>(out.data()), size);
    return out;
}

CodePage systemCodePage()
{
    return CodePage::windows(GetACP());
}
