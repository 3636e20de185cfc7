/*
 * Reads a log that another program may rewrite, through a descriptor opened once and kept.
 * Positioned reads leave no shared file offset between threads. openShared opens the file and
 * stamps it. Each read stamps the descriptor again, so the caller can compare that stamp with
 * openedAs. stampShared looks the path up afresh.
 */
#include "platform/sharedfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// modified is in nanoseconds since the epoch. identity is the device, shifted 40 bits, XORed with
// the inode number, so equal inodes on two devices usually differ.
FileStamp stampOf(const struct stat& info)
{
    return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            (quint64(info.st_dev) << 40) ^ quint64(info.st_ino)};
}

class PosixSharedFile : public SharedFile {
public:
    PosixSharedFile(int fd, FileStamp stamp) : fd_(fd), opened_(stamp) {}
    ~PosixSharedFile() override { ::close(fd_); }

    FileStamp openedAs() const override { return opened_; }

    SharedRead read(qint64 offset, char* dest, qint64 size) const override
    {
        SharedRead result;
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return result;
        result.stamp = stampOf(info);
        qint64 done = 0;
        while (done < size) {
            // A signal that interrupts pread leads to a retry. Any other error leaves bytes at -1,
            // and zero bytes means end of file, so a truncated file gives a short count.
            const ssize_t got = ::pread(fd_, dest + done, size_t(size - done), off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return result;
            if (got == 0)
                break;
            done += got;
        }
        result.bytes = done;
        return result;
    }

private:
    int fd_;
    FileStamp opened_;
};
} // namespace

std::unique_ptr<SharedFile> openShared(const QString& path)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixSharedFile>(fd, stampOf(info));
}

PathStamp stampShared(const QString& path)
{
    // By name, not through an open descriptor: a log replaced under the same name is another file.
    struct stat info {};
    PathStamp result;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode))
        result.stamp = stampOf(info);
    return result;
}
