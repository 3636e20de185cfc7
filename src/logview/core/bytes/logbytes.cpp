/*
 * Reads the log's bytes through a small cache of whole blocks taken from the shared source. Every
 * read path goes through block, which looks up a cached block by index and otherwise refills the
 * least recently used entry. The cache is dropped whenever the source's lost count changes. A
 * block read while the source's busy count changed is returned but not kept for lookup.
 */
#include "logview/core/bytes/logbytes.h"

#include "logview/core/bytes/logsource.h"

#include <algorithm>

LogBytes::LogBytes(std::shared_ptr<LogSource> source, const LogScan& scan) : source_(std::move(source)), scan_(scan) {}

LogBytes::~LogBytes() = default;

qint64 LogBytes::size() const
{
    return source_->size();
}

const QByteArray& LogBytes::block(qint64 index) const
{
    // Blocks found lost since they were kept must read as spaces here too.
    if (source_->lostCount() != lostSeen_) {
        lostSeen_ = source_->lostCount();
        entries_.clear();
    }
    // Each lookup ticks the clock, so used orders entries by how recently they were returned.
    ++clock_;
    for (Entry& e : entries_) {
        if (e.index == index) {
            e.used = clock_;
            return e.bytes;
        }
    }
    // Until there are kBlocks entries, a new one is added. Its used of 0 is below every other
    // entry's, so min_element picks it; after that, the least recently used block is reused.
    if (entries_.size() < kBlocks)
        entries_.emplace_back();
    Entry& e = *std::min_element(entries_.begin(), entries_.end(),
                                 [](const Entry& a, const Entry& b) { return a.used < b.used; });
    const qint64 offset = index * LogSource::kBlockBytes;
    e.index = index;
    e.used = clock_;
    // The last block holds only what remains of the log, so it can be shorter than kBlockBytes.
    e.bytes.resize(std::min(LogSource::kBlockBytes, source_->size() - offset));
    const int busy = source_->busyCount();
    source_->read(offset, e.bytes.data(), e.bytes.size());
    // A block the engine held unshared reads as spaces this once, and is read again next time.
    if (source_->busyCount() != busy)
        e.index = -1;
    return e.bytes;
}

QByteArrayView LogBytes::inBlock(qint64 from, qint64 to) const
{
    // Only `from` picks the block; `to` is then cut to that block's end, so a range that crosses
    // blocks returns only its first part.
    from = std::clamp<qint64>(from, 0, size());
    const qint64 index = from / LogSource::kBlockBytes;
    const qint64 start = index * LogSource::kBlockBytes;
    to = std::min({to, size(), start + LogSource::kBlockBytes});
    if (to <= from)
        return {};
    return QByteArrayView(block(index)).sliced(from - start, to - from);
}

char LogBytes::at(qint64 at) const
{
    const qint64 index = at / LogSource::kBlockBytes;
    // No clamping here: the caller guarantees that `at` lies in the log.
    return block(index)[at - index * LogSource::kBlockBytes];
}

QByteArray LogBytes::span(qint64 from, qint64 to) const
{
    from = std::max<qint64>(0, from);
    to = std::min(to, size());
    QByteArray out;
    if (to <= from)
        return out;
    out.resize(to - from);
    read(from, to, out.data());
    return out;
}

qint64 LogBytes::read(qint64 from, qint64 to, char* out) const
{
    from = std::max<qint64>(0, from);
    to = std::min(to, size());
    // The copy proceeds a block at a time, with each piece landing at its own offset from `from`
    // in `out`.
    for (qint64 at = from; at < to;) {
        const qint64 index = at / LogSource::kBlockBytes;
        const qint64 start = index * LogSource::kBlockBytes;
        const qint64 stop = std::min(to, start + LogSource::kBlockBytes);
        std::copy_n(block(index).constData() + (at - start), stop - at, out + (at - from));
        at = stop;
    }
    // An empty or reversed range returns 0.
    return std::max<qint64>(0, to - from);
}
