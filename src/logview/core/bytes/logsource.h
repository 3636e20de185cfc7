#pragma once
#include "logview/core/logsizes.h"
#include <QByteArray>
#include <QString>

#include "platform/sharedfile.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The bytes of the log the viewer shows, as they were when it was opened, read a block at a time
// when needed: the log is never held in memory whole, nor mapped. A log that the engine rewrites,
// truncates or deletes meanwhile is noticed: a block it no longer holds as it was reads as spaces
// from then on, and changed() says so. A log that grows is shown grown by a successor (grownTo),
// which reads the same file to a later size.
class LogSource {
public:
    static constexpr qint64 kBlockBytes = logsizes::kBlockBytes;

    // The log in `file` (openShared); null when it is null, a file that cannot be opened for reading.
    static std::shared_ptr<LogSource> open(std::unique_ptr<SharedFile> file);
    explicit LogSource(QByteArray bytes);
    ~LogSource();

    qint64 size() const { return size_; }
    // Safe from any thread. Reads [offset, offset + n) into `dest`; `offset` is at a block start
    // and the range ends at a block end or at the end of the log.
    void read(qint64 offset, char* dest, qint64 n) const;
    bool changed() const { return changed_.load(); }
    // Reads that found the file held by another program without sharing (Windows): those bytes read
    // as spaces for now, and are not taken as lost.
    int busyCount() const { return busyCount_.load(); }

    // The same file read to `size` bytes, as it was when `stamp` was taken: the blocks of this one
    // found lost stay lost. Null for a source of bytes in memory.
    std::shared_ptr<LogSource> grownTo(qint64 size, const FileStamp& stamp) const;
    const FileStamp& stamp() const { return opened_; }
    std::vector<quint64> checksums() const;
    // The blocks found no longer as they were, in order; they read as spaces.
    std::vector<qint64> lostBlocks() const;
    int lostCount() const { return lostCount_.load(); }

    // The blocks' checksums as first read (blockChecksum of each block), from the log's scan: a
    // later read of a block from a file that has been written since is compared with them.
    void setChecksums(std::vector<quint64> checksums);

private:
    LogSource(std::shared_ptr<SharedFile> file, qint64 size, const FileStamp& stamp);
    void readFile(qint64 offset, char* dest, qint64 n) const;
    enum class Check { Trust, Verify, Lose };
    void keepBlocksAsRead(qint64 offset, char* dest, qint64 n, Check check) const;

    QByteArray bytes_;
    std::shared_ptr<SharedFile> file_;
    qint64 size_ = 0;
    FileStamp opened_;
    mutable std::atomic<bool> changed_{false};
    mutable std::atomic<int> busyCount_{0};
    mutable std::atomic<int> lostCount_{0};
    mutable std::mutex mutex_;             // guards the two below
    std::vector<quint64> checksums_;
    mutable std::vector<bool> lost_;       // blocks the file no longer holds as they were
};

// A checksum of one block's bytes that tells a rewritten block from the one first read: two running
// sums of the 64-bit words, alternate words to each lane, and a weighted sum of each (a Fletcher
// sum), so that it can be taken sixteen bytes at a time. Every add but the last is of a multiple of
// sixteen bytes.
class BlockChecksum {
public:
    void add(const char* data, qint64 size);
    // Two words at once, as two add()s of eight bytes would.
    void addPair(quint64 even, quint64 odd)
    {
        sum_[0] += even;
        weighted_[0] += sum_[0];
        sum_[1] += odd;
        weighted_[1] += sum_[1];
    }
    quint64 value() const;

private:
    quint64 sum_[2] = {0x9E3779B97F4A7C15ull, 0x9E3779B97F4A7C15ull};
    quint64 weighted_[2] = {0, 0};
    quint64 tail_ = 0;
    int lane_ = 0;
};

quint64 blockChecksum(const char* data, qint64 size);
