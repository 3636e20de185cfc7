#pragma once
#include "results/logviewer_codec.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class LogSource;
struct BlockCounts;

// What one pass over the log tells: its encoding, and how many characters of text stand before
// each block, a sparse index from which any place's character offset is counted locally.
struct LogIndex {
    enum Edge : quint8 { StartsWithLF = 1, EndsWithCR = 2 };
    LogEncoding encoding = LogEncoding::Utf8;
    std::vector<qint64> unitsBefore; // UTF-16 units before each block's start, then the total
    std::vector<quint8> edges;       // each block's Edge flags: a CR LF may straddle two blocks
};

// The pass over the log, read a chunk at a time, off the window's thread for a large log. It
// decides the encoding (UTF-8 when every byte sequence is valid UTF-8), counts the characters of
// each block and takes each block's checksum for the source (LogSource::setChecksums).
class LogScan {
public:
    // From this size on, the pass runs as two halves at once where there are two processors.
    static constexpr qint64 kHalvesFromBytes = qint64(16) << 20;

    // With `inBackground` false the pass is done before this returns.
    LogScan(std::shared_ptr<LogSource> source, bool inBackground, qint64 halvesFromBytes = kHalvesFromBytes);
    ~LogScan(); // stops a pass still running

    // Each waits until the pass knows it: the encoding is known early when the log is not UTF-8.
    LogEncoding encoding() const;
    const LogIndex& index() const;
    std::optional<LogEncoding> knownEncoding() const;
    bool finished() const;
    // Bytes of the log as text; plain ASCII reads the same in either encoding, so it does not wait
    // for the verdict.
    QString decode(QByteArrayView bytes) const;

private:
    struct Part;
    void run();
    void scanPart(Part& part, std::vector<BlockCounts>& counts, std::vector<quint64>& checksums);
    static bool partsAreUtf8(std::vector<Part>& parts);
    void publishEncoding(LogEncoding encoding);

    std::shared_ptr<LogSource> source_;
    qint64 halvesFromBytes_;
    LogIndex index_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::optional<LogEncoding> encoding_; // guarded by mutex_
    bool finished_ = false;               // guarded by mutex_
    std::thread thread_;
};
