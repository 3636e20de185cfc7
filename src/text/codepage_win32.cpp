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
