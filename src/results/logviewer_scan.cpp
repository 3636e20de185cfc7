/*
 * Makes one pass over the whole log, a chunk of kChunkBlocks blocks at a time, and turns it into a
 * LogIndex and a checksum per block. run() reads each chunk, hands each block to scanBlock and
 * carries two things across blocks: the UTF-8 validator and whether the last byte was a CR. It
 * then picks the encoding, sums the per-block character counts, and passes the checksums to the
 * source. The encoding and the finished flag sit under mutex_, and changed_ wakes any readers.
 * encoding() and index() block until run() has published what they return.
 */
#include "results/logviewer_scan.h"

#include "results/logviewer_scan_kernel.h"
#include "results/logviewer_source.h"

#include <algorithm>

namespace {
constexpr qint64 kChunkBlocks = 16; // read a megabyte at a time
} // namespace

LogScan::LogScan(std::shared_ptr<LogSource> source, bool inBackground) : source_(std::move(source))
{
    // The lambda captures this, so the destructor must join before the members go; without a
    // thread the pass finishes inside the constructor.
    if (inBackground)
        thread_ = std::thread([this] { run(); });
    else
        run();
}

LogScan::~LogScan()
{
    // run() checks stop_ between chunks, so the join waits for the current chunk at most; the
    // remaining steps of run() still execute.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void LogScan::publishEncoding(LogEncoding encoding)
{
    std::lock_guard lock(mutex_);
    encoding_ = encoding;
    // Wakes any encoding() caller waiting for the verdict.
    changed_.notify_all();
}

void LogScan::run()
{
    const qint64 size = source_->size();
    // Rounds up, so a final partial block counts; an empty log gives zero blocks and an index with
    // one total of 0.
    const qint64 blocks = (size + LogSource::kBlockBytes - 1) / LogSource::kBlockBytes;
    std::vector<BlockCounts> counts(static_cast<size_t>(blocks));
    std::vector<quint64> checksums(static_cast<size_t>(blocks));
    std::vector<char> buffer(static_cast<size_t>(kChunkBlocks * LogSource::kBlockBytes));
    Utf8Validator validator;
    bool afterCR = false;
    index_.edges.assign(size_t(blocks), 0);
    for (qint64 block = 0; block < blocks && !stop_; block += kChunkBlocks) {
        const qint64 offset = block * LogSource::kBlockBytes;
        const qint64 length = std::min<qint64>(qint64(buffer.size()), size - offset);
        source_->read(offset, buffer.data(), length);
        const bool wasValid = validator.valid();
        for (qint64 b = block; b < std::min(blocks, block + kChunkBlocks); ++b) {
            const qint64 from = (b - block) * LogSource::kBlockBytes;
            const qint64 n = std::min(LogSource::kBlockBytes, length - from);
            BlockChecksum checksum;
            counts[size_t(b)] = scanBlock(buffer.data() + from, n, afterCR, validator, checksum);
            checksums[size_t(b)] = checksum.value();
            // Every block in range holds at least one byte, so from + n - 1 is inside the chunk;
            // the flag tells the next block that its leading LF closes a CR LF.
            afterCR = buffer[size_t(from + n - 1)] == '\r';
            index_.edges[size_t(b)] = quint8((buffer[size_t(from)] == '\n' ? LogIndex::StartsWithLF : 0)
                                             | (afterCR ? LogIndex::EndsWithCR : 0));
        }
        // As soon as one chunk breaks UTF-8 the verdict is final, so waiters are released before
        // the pass ends.
        if (wasValid && !validator.valid())
            publishEncoding(LogEncoding::CodePage);
    }
    const LogEncoding encoding = validator.complete() ? LogEncoding::Utf8 : LogEncoding::CodePage;
    index_.encoding = encoding;
    index_.unitsBefore.assign(size_t(blocks) + 1, 0);
    for (qint64 b = 0; b < blocks; ++b) {
        const qint64 bytes = std::min(LogSource::kBlockBytes, size - b * LogSource::kBlockBytes);
        const BlockCounts& c = counts[size_t(b)];
        // UTF-16 units: each continuation byte adds nothing, a four-byte sequence gives a
        // surrogate pair and CR LF counts once. For example, F0 9F 98 80 gives 4 - 3 + 1 = 2
        // units, and C3 A9 gives 2 - 1 = 1.
        const qint64 units = encoding == LogEncoding::Utf8 ? bytes - c.trail + c.fourByte - c.crlf : bytes - c.crlf;
        index_.unitsBefore[size_t(b) + 1] = index_.unitsBefore[size_t(b)] + units;
    }
    source_->setChecksums(std::move(checksums));
    // index_ is written before this lock, so a thread released from index() sees it complete.
    std::lock_guard lock(mutex_);
    encoding_ = encoding;
    finished_ = true;
    changed_.notify_all();
}

LogEncoding LogScan::encoding() const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return encoding_.has_value(); });
    return *encoding_;
}

const LogIndex& LogScan::index() const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_; });
    return index_;
}

std::optional<LogEncoding> LogScan::knownEncoding() const
{
    std::lock_guard lock(mutex_);
    return encoding_;
}

bool LogScan::finished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

QString LogScan::decode(QByteArrayView bytes) const
{
    // ASCII bytes decode identically in UTF-8 and the code page, so this path never blocks on the
    // pass.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    return decodeLog(bytes, encoding());
}
