/*
 * Writes program messages to standard output or standard error on Windows. writeMessage turns
 * every line break into CR LF. On a console handle it then writes the UTF-16 text directly with
 * WriteConsoleW. On any other handle, such as a pipe or a file, it converts the text to the
 * console's output code page and writes the bytes. writesToConsole applies the same GetConsoleMode
 * test to a stream.
 */
#include "platform/messageoutput.h"

#include "platform/win32/api/console.h"

#include <windows.h>

namespace {
void writeBytes(HANDLE out, const QByteArray& bytes)
{
    DWORD written = 0;
    WriteFile(out, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

// The text in the console's output code page; a character it lacks becomes a look-alike or "?", as
// in any console program's output.
QByteArray inConsoleCodePage(const QString& text)
{
    const UINT page = win32::ConsoleOutputCodePage();
    const auto* units = reinterpret_cast<LPCWCH>(text.utf16());
    const int size = WideCharToMultiByte(page, 0, units, int(text.size()), nullptr, 0, nullptr, nullptr);
    // A failed size query falls back to Latin-1, so something is still written.
    if (size <= 0)
        return text.toLatin1();
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(page, 0, units, int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

HANDLE standardHandle(MessageStream stream)
{
    return GetStdHandle(stream == MessageStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}
} // namespace

void writeMessage(MessageStream stream, const QString& text)
{
    const HANDLE out = standardHandle(stream);
    if (out == nullptr || out == INVALID_HANDLE_VALUE || text.isEmpty())
        return;
    QString lines = text;
    // CR LF is first collapsed to LF, so a break that is already CR LF becomes one CR LF and not
    // CR CR LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, which takes UTF-16 directly and needs no
    // code page.
    if (GetConsoleMode(out, &mode)) {
        DWORD written = 0;
        WriteConsoleW(out, reinterpret_cast<const wchar_t*>(lines.utf16()), DWORD(lines.size()), &written, nullptr);
        return;
    }
    writeBytes(out, inConsoleCodePage(lines));
}

bool writesToConsole(MessageStream stream)
{
    DWORD mode = 0;
    return GetConsoleMode(standardHandle(stream), &mode) != 0;
}
