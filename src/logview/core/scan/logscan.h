#pragma once
#include "logview/core/backgroundjob.h"
#include "logview/core/bytes/logencoding.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CodePageTable;
class LogBytes;
class LogSource;
struct BlockCounts;

// What one pass over the log tells: its encoding, and how many characters of text stand before
// each block, a sparse index from which any place's character offset is counted locally.
struct LogIndex {
    // StartsInsideCharacter: the block's first byte is the second byte of a double-byte character.
    enum Edge : quint8 { StartsWithLF = 1, EndsWithCR = 2, StartsInsideCharacter = 4 };
    LogEncoding encoding;
    std::vector<qint64> unitsBefore; // UTF-16 units before each block's start, then the total
    std::vector<quint8> edges;       // each block's Edge flags: a CR LF may straddle two blocks
};

// The pass over the log, read a chunk at a time, off the window's thread for a large log. It
// decides the encoding (UTF-8 when every byte sequence is valid UTF-8, else the engine's code page),
// counts the characters of each block and takes each block's checksum for the source
// (LogSource::setChecksums).
class LogScan {
public:
    // From this size on, the pass runs as two halves at once where there are two processors.
    static constexpr qint64 kHalvesFromBytes = qint64(16) << 20;

    // With `inBackground` false the pass is done before this returns. `codePage`: the log's reading
    // when it is not UTF-8 (LogEncoding::codePage of the engine's code page).
    LogScan(std::shared_ptr<LogSource> source, LogEncoding codePage, bool inBackground,
            qint64 halvesFromBytes = kHalvesFromBytes);
    ~LogScan(); // stops a pass still running

    // Each waits until the pass knows it: the encoding is known early when the log is not UTF-8.
    LogEncoding encoding() const;
    // The encoding when the pass knows it already, without waiting.
    std::optional<LogEncoding> knownEncoding() const;
    // The encoding once the pass knows it, or nothing once `stop` is set while waiting for it.
    std::optional<LogEncoding> encoding(const std::atomic<bool>& stop) const;
    const LogIndex& index() const;
    bool finished() const;
    // The reading the log has when it is not UTF-8; known at once.
    const LogEncoding& codePage() const { return codePage_; }
    // Whether a character starts at byte `at` of the log read in its double-byte code page, from the
    // bytes just before it and, where a run of bytes that could each end a pair reaches further
    // back, from its block's start (waiting for the index).
    bool startsDoubleByteCharacter(const LogBytes& bytes, qint64 at) const;
    // The same where `bytes` holds the log from `origin`, a block's start, to at least `at`.
    bool startsDoubleByteCharacter(QByteArrayView bytes, qint64 origin, qint64 at) const;
    // Whether the block's first byte is the second byte of a double-byte character: read from the
    // block before it while the pass is still running, so a move does not wait for the whole log;
    // only where every byte of that block could end a pair does it wait for the pass's mark.
    bool blockStartsInsideCharacter(qint64 block) const;
    // That answer from the bytes alone (block > 0): nothing where every byte of the block before could
    // end a pair.
    static std::optional<bool> blockStartsInsideFromBytes(const LogSource& source, const CodePageTable& table,
                                                          qint64 block);
    // Bytes of the log as text; plain ASCII reads the same in either encoding, so it does not wait
    // for the verdict.
    QString decode(QByteArrayView bytes) const;

    // The scan of `grown`, the same log grown (LogSource::grownTo), the counts
    // of the blocks before this scan's last are kept and only the rest is read, so its cost is that
    // of the new bytes. A log that was UTF-8 and is no longer is scanned again whole in its code
    // page. Waits for this scan's pass; null when stopped.
    std::shared_ptr<LogScan> grownTo(std::shared_ptr<LogSource> grown, const std::atomic<bool>& stop) const;
    // In a double-byte page, whether the log's last byte began a pair (known once the pass is done).
    bool endsWithLead() const { return endsWithLead_; }

private:
    struct Part;
    struct Continued {};
    LogScan(std::shared_ptr<LogSource> source, LogEncoding codePage, Continued);
    void finish(const std::vector<BlockCounts>& counts, qint64 fromBlock, LogEncoding encoding);
    void run(const std::atomic<bool>& stop);
    void scanPart(Part& part, std::vector<BlockCounts>& counts, std::vector<quint64>& checksums,
                  const std::atomic<bool>& stop);
    static bool partsAreUtf8(std::vector<Part>& parts);
    static std::optional<bool> leadBefore(const LogSource& source, const CodePageTable& table, qint64 block);
    static std::optional<bool> leadAtEnd(QByteArrayView bytes, const CodePageTable& table);
    void publishEncoding(LogEncoding encoding);

    std::shared_ptr<LogSource> source_;
    LogEncoding codePage_;
    qint64 halvesFromBytes_;
    LogIndex index_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::optional<LogEncoding> encoding_; // guarded by mutex_
    bool finished_ = false;               // guarded by mutex_
    bool endsWithLead_ = false;
    BackgroundJob pass_;                  // the pass in the background; ends first
};
