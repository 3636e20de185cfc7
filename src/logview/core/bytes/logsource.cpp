/*
 * Reads the viewer's log either from bytes in memory or from a file, and notices blocks that the
 * file no longer holds as they were first read. File reads go through readFile. It compares the
 * file's stamp at that read with the stamp from opening and chooses whether to trust, verify or
 * lose the blocks it covers. keepBlocksAsRead then compares blocks with the checksums from
 * setChecksums and blanks lost blocks with spaces. The lost flags, lost count and checksums are
 * shared under mutex_, and grownTo carries the flags and counts over to a successor that reads the
 * same file to a later size.
 */
#include "logview/core/bytes/logsource.h"

#include "platform/sharedfile.h"

#include <cstring>

void BlockChecksum::add(const char* data, qint64 size)
{
    qint64 i = 0;
    // Each whole 8-byte word goes to the lane that lane_ names, and lane_ flips after every word
    // and persists between calls. Each word adds to its lane's sum, and that running sum adds to
    // the lane's weighted sum, so word order changes the result.
    for (; i + 8 <= size; i += 8, lane_ ^= 1) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        sum_[lane_] += word;
        weighted_[lane_] += sum_[lane_];
    }
    // Bytes after the last whole word fold into tail_ one at a time; a 20-byte call feeds two
    // words and four tail bytes.
    for (; i < size; ++i)
        tail_ = tail_ * 131 + static_cast<unsigned char>(data[i]);
}

quint64 BlockChecksum::value() const
{
    // The function is only called with n of 17 or 31, so neither shift is by 0 or 64.
    const auto rotate = [](quint64 x, int n) { return (x << n) | (x >> (64 - n)); };
    // Rotating the second lane makes the two lanes' contributions differ, so swapping lane
    // contents changes the value.
    return (sum_[0] ^ rotate(sum_[1], 17)) + (weighted_[0] + rotate(weighted_[1], 31)) * 0xBF58476D1CE4E5B9ull + tail_;
}

quint64 blockChecksum(const char* data, qint64 size)
{
    BlockChecksum checksum;
    checksum.add(data, size);
    return checksum.value();
}

std::shared_ptr<LogSource> LogSource::open(std::unique_ptr<SharedFile> file)
{
    if (!file)
        return nullptr;
    // The size comes from the stamp taken at opening, clamped to zero. The stamp is kept so that
    // later reads can tell whether the file has changed.
    const FileStamp stamp = file->openedAs();
    return std::shared_ptr<LogSource>(new LogSource(std::move(file), std::max<qint64>(0, stamp.size), stamp));
}

// A memory source has no file: reads copy from bytes_, lost_ stays empty, and no block is ever
// lost.
LogSource::LogSource(QByteArray bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}

LogSource::LogSource(std::shared_ptr<SharedFile> file, qint64 size, const FileStamp& stamp)
    : file_(std::move(file)), size_(size), opened_(stamp)
{
    // There is one flag per block, rounding up: a log two and a half blocks long gets three flags,
    // and an empty one gets none.
    lost_.assign(size_t((size_ + kBlockBytes - 1) / kBlockBytes), false);
}

std::shared_ptr<LogSource> LogSource::grownTo(qint64 size, const FileStamp& stamp) const
{
    if (!file_)
        return nullptr;
    // The successor gets its own flags, sized for the new size. Checksums are not copied, so its
    // Verify reads lose nothing until setChecksums is called on it.
    std::shared_ptr<LogSource> grown(new LogSource(file_, size, stamp));
    std::lock_guard lock(mutex_);
    // Flags are copied only for blocks that both sizes have; blocks beyond the old size start not
    // lost.
    for (size_t i = 0; i < lost_.size() && i < grown->lost_.size(); ++i)
        grown->lost_[i] = lost_[i];
    grown->lostCount_ = lostCount_.load();
    grown->changed_ = changed_.load();
    return grown;
}

std::vector<quint64> LogSource::checksums() const
{
    std::lock_guard lock(mutex_);
    return checksums_;
}

LogSource::~LogSource() = default;

void LogSource::setChecksums(std::vector<quint64> checksums)
{
    std::lock_guard lock(mutex_);
    checksums_ = std::move(checksums);
}

void LogSource::read(qint64 offset, char* dest, qint64 n) const
{
    if (n <= 0)
        return;
    // Memory sources copy directly; file sources go through readFile for the change checks.
    if (!file_) {
        std::memcpy(dest, bytes_.constData() + offset, size_t(n));
        return;
    }
    readFile(offset, dest, n);
}

void LogSource::readFile(qint64 offset, char* dest, qint64 n) const
{
    const SharedRead got = file_->read(offset, dest, n);
    const FileStamp& opened = opened_;
    const qint64 have = std::max<qint64>(0, got.bytes);
    // A short read is filled with spaces, so bytes past a truncated end read as spaces.
    if (have < n)
        std::memset(dest + have, ' ', size_t(n - have));
    if (got.busy) {
        // Held by the engine for a moment: nothing is lost, the bytes are read again later.
        ++busyCount_;
        return keepBlocksAsRead(offset, dest, n, Check::Trust);
    }
    // A full read from a file whose stamp is still the opening one is trusted.
    if (got.bytes == n && got.stamp == opened)
        return keepBlocksAsRead(offset, dest, n, Check::Trust);
    // Written since, but the same file and no shorter: the blocks may still be as they were.
    const bool grown = got.bytes == n && got.stamp.identity == opened.identity && got.stamp.size >= opened.size;
    keepBlocksAsRead(offset, dest, n, grown ? Check::Verify : Check::Lose);
}

// Blanks the blocks that are lost, after losing those that `check` finds no longer as read.
void LogSource::keepBlocksAsRead(qint64 offset, char* dest, qint64 n, Check check) const
{
    // Trusted reads skip the lock until some block has been lost. After that, even trusted reads
    // must blank the lost blocks.
    if (check == Check::Trust && !changed_)
        return;
    std::lock_guard lock(mutex_);
    for (qint64 block = offset / kBlockBytes; block * kBlockBytes < offset + n; ++block) {
        // Offset is a block start, so from runs 0, kBlockBytes, 2×kBlockBytes and so on within
        // dest.
        const qint64 from = block * kBlockBytes - offset;
        const qint64 length = std::min(kBlockBytes, n - from);
        // A block can be checked only when the read holds all of it: a full block, or the log's
        // final partial block.
        const bool whole = length == kBlockBytes || block * kBlockBytes + length == size_;
        // A block with no stored checksum, such as one beyond the scan's size, is never lost by
        // Verify.
        const bool lose = check == Check::Lose
                          || (check == Check::Verify && whole && size_t(block) < checksums_.size()
                              && blockChecksum(dest + from, length) != checksums_[size_t(block)]);
        // A block that is already lost is not counted again.
        if (lose && !lost_[size_t(block)]) {
            lost_[size_t(block)] = true;
            ++lostCount_;
            changed_ = true;
        }
        if (lost_[size_t(block)])
            std::memset(dest + from, ' ', size_t(length));
    }
}

std::vector<qint64> LogSource::lostBlocks() const
{
    std::lock_guard lock(mutex_);
    std::vector<qint64> blocks;
    for (size_t i = 0; i < lost_.size(); ++i)
        if (lost_[i])
            blocks.push_back(qint64(i));
    return blocks;
}
