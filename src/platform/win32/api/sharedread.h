#pragma once
#include <string>

namespace win32 {

struct FileStampW {
    long long size = -1;
    long long modified = 0;              // FILETIME of the last write
    unsigned long long identity = 0;     // volume serial number and file index
};

// Opens the regular file at `path` with every share mode, so that others may write, truncate,
// rename or delete it meanwhile, reads up to `size` bytes at `offset`, and closes it again.
// Returns the bytes read (fewer at the end of the file), or -1 when it cannot be opened or read or
// is no regular file, or kBusy when another program holds it open without sharing it, after a few
// tries over about 50 ms. `stamp` receives the file's size, last write and identity.
constexpr long long kBusy = -2;
long long ReadShared(const std::wstring& path, long long offset, char* dest, long long size, FileStampW* stamp);

} // namespace win32
