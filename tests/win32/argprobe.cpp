// A console program that records how it was started: its whole command line, the arguments Windows
// splits it into, and its current folder, in "received.txt" in that folder (UTF-8). It stands in
// for the engine where a test checks what the engine would receive.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {
std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}
} // namespace

int main()
{
    const wchar_t* commandLine = GetCommandLineW();
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    wchar_t folder[MAX_PATH * 4] = {};
    GetCurrentDirectoryW(MAX_PATH * 4, folder);

    FILE* out = _wfopen(L"received.txt", L"wb");
    if (!out)
        return 1;
    std::fprintf(out, "command line: %s\n", utf8(commandLine).c_str());
    for (int i = 1; i < count; ++i)
        std::fprintf(out, "argument: [%s]\n", utf8(arguments[i]).c_str());
    std::fprintf(out, "folder: %s\n", utf8(folder).c_str());
    std::fclose(out);
    LocalFree(arguments);
    return 0;
}
