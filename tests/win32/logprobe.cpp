// An engine stand-in that does to its log, one step a run, what an engine may do while View Log is
// open on it, each as Windows does it, and says whether Windows let it:
//   logprobe append PATH HEX          appends the bytes (hex), the log opened sharing reads only
//   logprobe afresh PATH HEX          writes the log afresh (CREATE_ALWAYS), as a run's start does
//   logprobe hold PATH MS HEX         opens the log sharing nothing, appends, and keeps it MS ms
//   logprobe rename PATH NEWPATH      renames the log, or a folder
//   logprobe delete PATH              deletes the log
//   logprobe rmdir PATH               removes an empty folder
// Exit status 0 when the step was done, else the system's error number.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
std::string fromHex(const wchar_t* hex)
{
    std::string bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes += static_cast<char>(std::wcstoul(std::wstring(hex + i, 2).c_str(), nullptr, 16));
    return bytes;
}

DWORD writeTo(const wchar_t* path, DWORD share, DWORD disposition, const std::string& bytes, DWORD holdMs)
{
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA | GENERIC_WRITE, share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    LARGE_INTEGER end{};
    DWORD written = 0;
    const bool ok = SetFilePointerEx(file, end, nullptr, FILE_END)
                    && WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && FlushFileBuffers(file);
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    if (holdMs > 0) {
        std::printf("log probe: holding the log\n");
        std::fflush(stdout);
        Sleep(holdMs);
    }
    CloseHandle(file);
    return error;
}

DWORD step(int argc, wchar_t** argv)
{
    const std::wstring what = argv[1];
    const wchar_t* path = argv[2];
    if (what == L"append" && argc == 4)
        return writeTo(path, FILE_SHARE_READ, OPEN_ALWAYS, fromHex(argv[3]), 0);
    if (what == L"afresh" && argc == 4)
        return writeTo(path, FILE_SHARE_READ, CREATE_ALWAYS, fromHex(argv[3]), 0);
    if (what == L"hold" && argc == 5)
        return writeTo(path, 0, OPEN_ALWAYS, fromHex(argv[4]), DWORD(std::wcstoul(argv[3], nullptr, 10)));
    if (what == L"rename" && argc == 4)
        return MoveFileExW(path, argv[3], MOVEFILE_REPLACE_EXISTING) ? ERROR_SUCCESS : GetLastError();
    if (what == L"delete" && argc == 3)
        return DeleteFileW(path) ? ERROR_SUCCESS : GetLastError();
    if (what == L"rmdir" && argc == 3)
        return RemoveDirectoryW(path) ? ERROR_SUCCESS : GetLastError();
    return ERROR_BAD_ARGUMENTS;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return ERROR_BAD_ARGUMENTS;
    const DWORD error = step(argc, argv);
    std::printf("log probe: %ls %s (%lu)\n", argv[1], error == ERROR_SUCCESS ? "done" : "refused", error);
    return int(error);
}
