#include "platform/win32/api/modulefolder.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

namespace win32 {

std::wstring ModuleFolder()
{
    // A path may be longer than MAX_PATH; the buffer grows until the whole name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            const std::wstring path(buffer.data(), length);
            const std::size_t slash = path.find_last_of(L"\\/");
            if (slash == std::wstring::npos)
                return {};
            // "C:\Varnel.exe" keeps its backslash: "C:" alone would mean that drive's current folder.
            return path.substr(0, (slash == 2 && path[1] == L':') ? slash + 1 : slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace win32
