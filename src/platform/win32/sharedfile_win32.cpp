/*
 * Reads a file that another process may be writing, through win32::ReadShared, which returns a
 * byte count (negative on failure) and fills a stamp of size, modified time and identity.
 * openShared makes a zero-byte read to check that the path can be read, and keeps the stamp it
 * gets as the opened state. Each later read goes by path again and returns a fresh stamp, so the
 * caller can compare it with openedAs to spot truncation or replacement. stampShared makes the
 * same probe without keeping an object.
 */
#include "platform/sharedfile.h"
#include "platform/win32/api/sharedread.h"

#include <QDir>

namespace {
FileStamp fromWin32(const win32::FileStampW& stamp)
{
    return {stamp.size, stamp.modified, stamp.identity};
}

// Holds no handle between reads: the engine may truncate, replace or delete its log at any time.
class WindowsSharedFile : public SharedFile {
public:
    WindowsSharedFile(std::wstring path, FileStamp stamp) : path_(std::move(path)), opened_(stamp) {}

    FileStamp openedAs() const override { return opened_; }

    SharedRead read(qint64 offset, char* dest, qint64 size) const override
    {
        win32::FileStampW stamp;
        const long long got = win32::ReadShared(path_, offset, dest, size, &stamp);
        // A negative count becomes -1 with an empty stamp; the busy flag is set when the count
        // equals kBusy.
        return {got < 0 ? -1 : got, got < 0 ? FileStamp{} : fromWin32(stamp), got == win32::kBusy};
    }

private:
    std::wstring path_;
    FileStamp opened_;
};
} // namespace

std::unique_ptr<SharedFile> openShared(const QString& path)
{
    std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    win32::FileStampW stamp;
    char probe = 0;
    if (win32::ReadShared(native, 0, &probe, 0, &stamp) < 0)
        return nullptr;
    return std::make_unique<WindowsSharedFile>(std::move(native), fromWin32(stamp));
}

PathStamp stampShared(const QString& path)
{
    win32::FileStampW stamp;
    char probe = 0;
    const long long got = win32::ReadShared(QDir::toNativeSeparators(path).toStdWString(), 0, &probe, 0, &stamp);
    PathStamp result;
    // Busy is reported whether or not a stamp could be read.
    result.busy = got == win32::kBusy;
    if (got >= 0)
        result.stamp = fromWin32(stamp);
    return result;
}
