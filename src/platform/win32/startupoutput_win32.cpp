#include "platform/startupoutput.h"

#include <windows.h>

bool hasStandardOutput()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE;
}

void showStartupMessage(const QString& title, const QString& text)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), reinterpret_cast<const wchar_t*>(title.utf16()),
                MB_OK | MB_ICONINFORMATION);
}

void warnWhenLocaleIsNotUtf8(const QString& program)
{
    (void)program; // Windows programs take text through the UTF-16 API, whatever the code pages
}
