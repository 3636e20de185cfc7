/*
 * Opens documents through the shell and help files through HTML Help, and turns each failure into
 * a readable reason from the shell's codes, the system's texts or fixed texts of its own.
 */
#include "platform/win32/api/shellopen.h"

#include "platform/win32/api/process.h"

#include <windows.h>
#include <shellapi.h>

namespace {
// From htmlhelp.h; declared here so that no HTML Help import library is needed.
constexpr UINT kHhDisplayTopic = 0x0000;
using HtmlHelpWFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpWFunction htmlHelpW()
{
    // The static is set once, on first use; a missing library or export leaves it null for the
    // rest of the run, with no second attempt.
    static const HtmlHelpWFunction function = [] {
        HMODULE library = LoadLibraryW(L"hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpWFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    return function;
}

// What ShellExecuteW's result (32 or below) means.
std::wstring shellErrorText(INT_PTR result)
{
    // The SE_ERR_ codes are the shell's own; below them ShellExecute gives system error codes.
    switch (result) {
    // ShellExecuteW gives 0 for lack of memory or resources, which ErrorText would describe as
    // success.
    case 0:
        return L"the system is out of memory or resources";
    case SE_ERR_NOASSOC:
        return L"no program is associated with this kind of file";
    case SE_ERR_ASSOCINCOMPLETE:
        return L"the program associated with this kind of file is not set up completely";
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
        return L"the associated program did not answer the request to open it";
    case SE_ERR_DLLNOTFOUND:
        return L"a library the associated program needs was not found";
    case SE_ERR_SHARE:
        return L"the file is in use by another program";
    default:
        // The rest, such as the file-not-found and access-denied codes, take the system's text.
        return win32::ErrorText(static_cast<unsigned long>(result));
    }
}
} // namespace

namespace win32 {

bool ShellOpen(void* owner, const std::wstring& document, std::wstring& reason)
{
    const HINSTANCE result =
        ShellExecuteW(static_cast<HWND>(owner), L"open", document.c_str(), L"", L"", SW_SHOWNORMAL);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code > 32) // 32 and below are error codes
        return true;
    reason = shellErrorText(code);
    return false;
}

bool HtmlHelpDisplayTopic(void* caller, const std::wstring& helpFile, std::wstring& reason)
{
    // Checked first so that a missing or unreachable file is reported in the system's words, not
    // as the viewer's bare failure.
    if (GetFileAttributesW(helpFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        reason = ErrorText(GetLastError());
        return false;
    }
    const HtmlHelpWFunction function = htmlHelpW();
    if (!function) {
        reason = L"the HTML Help viewer (hhctrl.ocx) is not installed";
        return false;
    }
    // HtmlHelpW returns the viewer's window, null when it opened none.
    if (!function(static_cast<HWND>(caller), helpFile.c_str(), kHhDisplayTopic, 0)) {
        reason = L"the HTML Help viewer did not open it";
        return false;
    }
    return true;
}

} // namespace win32
