#pragma once
// The shell and HTML Help on Windows, as plain functions over the Win32 API.
#include <string>

namespace win32 {

// ShellExecuteW with the verb "open", empty parameters and folder, SW_SHOWNORMAL. `owner` is the
// owning window's HWND (or null). True when the shell took the document (its result above 32);
// otherwise `reason` says why, in the system's words where it has them.
bool ShellOpen(void* owner, const std::wstring& document, std::wstring& reason);
// HtmlHelpW(caller, helpFile, HH_DISPLAY_TOPIC, 0): the help file at its default topic. HtmlHelpW is
// taken from hhctrl.ocx when first needed, so the program starts also where HTML Help is missing.
// True when the viewer opened; otherwise `reason` says why.
bool HtmlHelpDisplayTopic(void* caller, const std::wstring& helpFile, std::wstring& reason);

} // namespace win32
