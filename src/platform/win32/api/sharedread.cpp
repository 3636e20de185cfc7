/*
 * Reads part of a file in one open, read and close: openShared opens it with every share mode,
 * retrying on sharing or lock conflicts, stampOf takes its size, last write and identity from that
 * handle, and readAt reads at explicit offsets. Stamp and bytes come from the same handle, so they
 * describe the same file.
 */
#include "platform/win32/api/sharedread.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32 {
namespace {
bool stampOf(HANDLE file, FileStampW* stamp)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    stamp->size = static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp->modified = static_cast<long long>(
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
    stamp->identity = (static_cast<unsigned long long>(info.dwVolumeSerialNumber) << 48)
                      ^ (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) ^ info.nFileIndexLow;
    return true;
}

long long readAt(HANDLE file, long long offset, char* dest, long long size)
{
    long long done = 0;
    while (done < size) {
        OVERLAPPED at{};
        const unsigned long long position = static_cast<unsigned long long>(offset + done);
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const long long left = size - done;
        // ReadFile takes a DWORD count, so the read goes in pieces of at most 1 << 30 bytes: 3 GiB
        // is asked for in three reads.
        const DWORD ask = static_cast<DWORD>(left > (1 << 30) ? (1 << 30) : left);
        DWORD got = 0;
        // The OVERLAPPED offset places each piece regardless of the file pointer; the end of the
        // file yields the bytes read so far, any other failure -1.
        if (!ReadFile(file, dest + done, ask, &got, &at))
            return GetLastError() == ERROR_HANDLE_EOF ? done : -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// Opened with every share mode; a writer that shares nothing is waited for a little, as its holds
// are brief (a run opening its log afresh).
HANDLE openShared(const std::wstring& path, bool* busy)
{
    constexpr int kTries = 5;
    for (int attempt = 0;; ++attempt) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        *busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        // Five tries with 10 ms between them; `busy` reflects the last try, and any other failure
        // returns at once.
        if (!*busy || attempt + 1 == kTries)
            return file;
        Sleep(10);
    }
}
} // namespace

long long ReadShared(const std::wstring& path, long long offset, char* dest, long long size, FileStampW* stamp)
{
    bool busy = false;
    const HANDLE file = openShared(path, &busy);
    if (file == INVALID_HANDLE_VALUE)
        return busy ? kBusy : -1;
    long long result = -1;
    // Pipes, consoles and other devices give -1, and `stamp` is written only for a disk file that
    // is no directory.
    if (GetFileType(file) == FILE_TYPE_DISK && stampOf(file, stamp))
        result = readAt(file, offset, dest, size);
    CloseHandle(file);
    return result;
}

} // namespace win32
