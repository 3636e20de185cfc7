#include "platform/win32/shell_win32.h"

#include <windows.h>
#include <shellapi.h>

namespace {
// From htmlhelp.h; declared here so that no HTML Help import library is needed.
constexpr UINT kHhDisplayTopic = 0x0000;
using HtmlHelpWFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpWFunction htmlHelpW()
{
    static const HtmlHelpWFunction function = [] {
        HMODULE library = LoadLibraryW(L"hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpWFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    return function;
}
} // namespace

namespace win32 {

bool ShellOpen(void* owner, const std::wstring& document)
{
    const HINSTANCE result =
        ShellExecuteW(static_cast<HWND>(owner), L"open", document.c_str(), L"", L"", SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32; // 32 and below are error codes
}

void HtmlHelpDisplayTopic(void* caller, const std::wstring& helpFile)
{
    if (const HtmlHelpWFunction function = htmlHelpW())
        function(static_cast<HWND>(caller), helpFile.c_str(), kHhDisplayTopic, 0);
}

} // namespace win32
