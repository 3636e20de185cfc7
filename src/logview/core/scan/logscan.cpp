#include "logview/core/scan/logscan.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/scankernel.h"
#include "text/codepagetable.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr qint64 kChunkBlocks = 16; // read a megabyte at a time
} // namespace

LogScan::LogScan(std::shared_ptr<LogSource> source, LogEncoding codePage, bool inBackground, qint64 halvesFromBytes)
    : source_(std::move(source)), codePage_(std::move(codePage)), halvesFromBytes_(halvesFromBytes)
{
    if (inBackground) {
        pass_.start([this](const std::atomic<bool>& stop) { run(stop); });
    } else {
        const std::atomic<bool> never{false};
        run(never);
    }
}

LogScan::~LogScan()
{
    pass_.cancel();
}

void LogScan::publishEncoding(LogEncoding encoding)
{
    std::lock_guard lock(mutex_);
    encoding_ = encoding;
    changed_.notify_all();
}

// One part of the log's blocks, scanned on a thread of its own. A part after the first leaves the
// trail bytes at its start to the character before it, which the part before finishes with them.
struct LogScan::Part {
    qint64 first = 0; // blocks [first, end)
    qint64 end = 0;
    Utf8Validator validator;
    std::array<unsigned char, 4> head{}; // the part's first bytes
    int skipped = 0;                     // trail bytes at its start, up to four
    DoubleByteReading doubleByte;        // where reading in a double-byte page stands at its start
};

void LogScan::scanPart(Part& part, std::vector<BlockCounts>& counts, std::vector<quint64>& checksums,
                       const std::atomic<bool>& stop)
{
    const qint64 size = source_->size();
    std::vector<char> buffer(static_cast<size_t>(kChunkBlocks * LogSource::kBlockBytes));
    Utf8Validator validator; // the thread's own, written back at the end: the parts share a cache line
    DoubleByteReading doubleByte = part.doubleByte;
    bool afterCR = false;
    if (part.first > 0) {
        source_->read((part.first - 1) * LogSource::kBlockBytes, buffer.data(), LogSource::kBlockBytes);
        afterCR = buffer[size_t(LogSource::kBlockBytes - 1)] == '\r';
    }
    for (qint64 block = part.first; block < part.end && !stop; block += kChunkBlocks) {
        const qint64 offset = block * LogSource::kBlockBytes;
        const qint64 length = std::min({qint64(buffer.size()), size - offset, (part.end - block) * LogSource::kBlockBytes});
        source_->read(offset, buffer.data(), length);
        const bool wasValid = validator.valid();
        for (qint64 b = block; b < std::min(part.end, block + kChunkBlocks); ++b) {
            const qint64 from = (b - block) * LogSource::kBlockBytes;
            const qint64 n = std::min(LogSource::kBlockBytes, length - from);
            const char* data = buffer.data() + from;
            BlockChecksum checksum;
            const bool inside = doubleByte.lead && doubleByte.table->isTrail(static_cast<unsigned char>(data[0]));
            if (b == part.first && part.first > 0) {
                std::memcpy(part.head.data(), data, size_t(std::min<qint64>(n, 4)));
                while (part.skipped < std::min<qint64>(n, 4) && isUtf8Continuation(data[part.skipped]))
                    ++part.skipped;
                Utf8Validator counted; // the counts of the whole block; the verdict from after its trail bytes
                counts[size_t(b)] = scanBlock(data, n, afterCR, counted, checksum, doubleByte);
                validator.feed(reinterpret_cast<const unsigned char*>(data) + part.skipped, n - part.skipped);
            } else {
                counts[size_t(b)] = scanBlock(data, n, afterCR, validator, checksum, doubleByte);
            }
            checksums[size_t(b)] = checksum.value();
            afterCR = data[n - 1] == '\r';
            index_.edges[size_t(b)] = quint8((data[0] == '\n' ? LogIndex::StartsWithLF : 0)
                                             | (afterCR ? LogIndex::EndsWithCR : 0)
                                             | (inside ? LogIndex::StartsInsideCharacter : 0));
        }
        if (wasValid && !validator.valid())
            publishEncoding(codePage_);
    }
    part.validator = validator;
    part.doubleByte = doubleByte;
}

// Whether the parts, each valid on its own, are valid together: each part's last character ends
// with the trail bytes the next part starts with.
bool LogScan::partsAreUtf8(std::vector<Part>& parts)
{
    for (size_t k = 0; k < parts.size(); ++k) {
        Utf8Validator& validator = parts[k].validator;
        if (k + 1 < parts.size())
            validator.feed(parts[k + 1].head.data(), parts[k + 1].skipped);
        if (!validator.complete())
            return false;
    }
    return true;
}

// In a double-byte page, whether the last byte of the block before `block` began a pair: read from
// the last byte in that block that no pair can end with; nothing when every byte of it could.
std::optional<bool> LogScan::leadBefore(const LogSource& source, const CodePageTable& table, qint64 block)
{
    QByteArray bytes(LogSource::kBlockBytes, Qt::Uninitialized);
    source.read((block - 1) * LogSource::kBlockBytes, bytes.data(), bytes.size());
    return leadAtEnd(bytes, table);
}

// Whether the bytes' last byte begins a pair, read from the last byte that no pair can end with;
// nothing when every byte could.
std::optional<bool> LogScan::leadAtEnd(QByteArrayView bytes, const CodePageTable& table)
{
    qint64 from = bytes.size();
    while (from > 0 && table.isTrail(static_cast<unsigned char>(bytes[from - 1])))
        --from;
    if (from == 0)
        return std::nullopt;
    DoubleByteReading reading{&table, false};
    reading.read(reinterpret_cast<const unsigned char*>(bytes.data()) + from - 1, bytes.size() - from + 1);
    return reading.lead;
}

void LogScan::run(const std::atomic<bool>& stop)
{
    const qint64 size = source_->size();
    const qint64 blocks = (size + LogSource::kBlockBytes - 1) / LogSource::kBlockBytes;
    std::vector<BlockCounts> counts(static_cast<size_t>(blocks));
    std::vector<quint64> checksums(static_cast<size_t>(blocks));
    index_.edges.assign(size_t(blocks), 0);
    // A large log is scanned in two halves at once where the machine has two processors or more;
    // in a double-byte page, where the second half's first character is known without the first.
    bool halves = size >= halvesFromBytes_ && blocks >= 2 && std::thread::hardware_concurrency() >= 2;
    const qint64 middle = halves ? blocks / 2 : blocks;
    const CodePageTable* doubleByte = codePage_.isDoubleByte() ? &codePage_.table() : nullptr;
    std::optional<bool> leadAtMiddle = false;
    if (halves && doubleByte)
        leadAtMiddle = leadBefore(*source_, *doubleByte, middle);
    halves = halves && leadAtMiddle;
    std::vector<Part> parts(halves ? 2 : 1);
    parts[0].end = halves ? middle : blocks;
    parts[0].doubleByte.table = doubleByte;
    if (halves) {
        parts[1].first = middle;
        parts[1].end = blocks;
        parts[1].doubleByte = {doubleByte, *leadAtMiddle};
    }
    // The second half stops when the scan does.
    BackgroundJob second;
    if (halves)
        second.start([&](const std::atomic<bool>&) { scanPart(parts[1], counts, checksums, stop); });
    scanPart(parts[0], counts, checksums, stop);
    second.wait();

    endsWithLead_ = parts.back().doubleByte.lead;
    source_->setChecksums(std::move(checksums));
    finish(counts, 0, partsAreUtf8(parts) ? LogEncoding::utf8() : codePage_);
}

// The characters before each block from `fromBlock` on, from the blocks' counts, and the verdict.
void LogScan::finish(const std::vector<BlockCounts>& counts, qint64 fromBlock, LogEncoding encoding)
{
    const qint64 size = source_->size();
    const qint64 blocks = qint64(counts.size());
    index_.encoding = encoding;
    index_.unitsBefore.resize(size_t(blocks) + 1, 0);
    for (qint64 b = fromBlock; b < blocks; ++b) {
        const qint64 bytes = std::min(LogSource::kBlockBytes, size - b * LogSource::kBlockBytes);
        const BlockCounts& c = counts[size_t(b)];
        const qint64 units = encoding.isUtf8() ? bytes - c.trail + c.fourByte - c.crlf : bytes - c.crlf - c.seconds;
        index_.unitsBefore[size_t(b) + 1] = index_.unitsBefore[size_t(b)] + units;
    }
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

std::optional<LogEncoding> LogScan::encoding(const std::atomic<bool>& stop) const
{
    std::unique_lock lock(mutex_);
    while (!encoding_ && !stop)
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    return encoding_;
}

std::optional<LogEncoding> LogScan::knownEncoding() const
{
    std::lock_guard lock(mutex_);
    return encoding_;
}

const LogIndex& LogScan::index() const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_; });
    return index_;
}

bool LogScan::finished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

QString LogScan::decode(QByteArrayView bytes) const
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    return decodeLog(bytes, encoding());
}

bool LogScan::startsDoubleByteCharacter(QByteArrayView bytes, qint64 origin, qint64 at) const
{
    const CodePageTable& table = codePage_.table();
    const qint64 local = at - origin;
    // Only where no byte back to the block's start settles it does the index decide.
    qint64 from = local;
    while (from > 0 && !table.settlesStart(static_cast<unsigned char>(bytes[from - 1])))
        --from;
    const bool inside = from == 0 && origin % LogSource::kBlockBytes == 0 && origin > 0
                        && blockStartsInsideCharacter(origin / LogSource::kBlockBytes);
    return ::startsCharacter(bytes, local, table, inside);
}

bool LogScan::blockStartsInsideCharacter(qint64 block) const
{
    const qint64 blocks = (source_->size() + LogSource::kBlockBytes - 1) / LogSource::kBlockBytes;
    if (block <= 0 || block >= blocks || !codePage_.isDoubleByte())
        return false;
    if (!finished()) {
        if (const std::optional<bool> inside = blockStartsInsideFromBytes(*source_, codePage_.table(), block))
            return *inside;
    }
    return index().edges[size_t(block)] & LogIndex::StartsInsideCharacter;
}

std::optional<bool> LogScan::blockStartsInsideFromBytes(const LogSource& source, const CodePageTable& table, qint64 block)
{
    // The block before and the block itself, read whole as the source is read.
    const qint64 from = (block - 1) * LogSource::kBlockBytes;
    QByteArray bytes(std::min(2 * LogSource::kBlockBytes, source.size() - from), Qt::Uninitialized);
    source.read(from, bytes.data(), bytes.size());
    const std::optional<bool> lead = leadAtEnd(QByteArrayView(bytes).first(LogSource::kBlockBytes), table);
    if (!lead)
        return std::nullopt;
    return *lead && table.isTrail(static_cast<unsigned char>(bytes[LogSource::kBlockBytes]));
}

bool LogScan::startsDoubleByteCharacter(const LogBytes& bytes, qint64 at) const
{
    constexpr qint64 kNear = 256;
    if (at <= 0 || at >= bytes.size())
        return true;
    const qint64 blockStart = at / LogSource::kBlockBytes * LogSource::kBlockBytes;
    const qint64 nearFrom = std::max(blockStart, at - kNear);
    const CodePageTable& table = codePage_.table();
    const std::optional<bool> near = bytes.withSpan(nearFrom, at + 1, [&](QByteArrayView near) -> std::optional<bool> {
        const bool settled = nearFrom == blockStart || std::any_of(near.begin(), near.end() - 1, [&](char c) {
                                 return table.settlesStart(static_cast<unsigned char>(c));
                             });
        return settled ? std::optional<bool>(startsDoubleByteCharacter(near, nearFrom, at)) : std::nullopt;
    });
    if (near)
        return *near;
    return bytes.withSpan(blockStart, at + 1, [&](QByteArrayView block) { return startsDoubleByteCharacter(block, blockStart, at); });
}

// The scan of a log that has grown: only the blocks from the last one read before are scanned.
LogScan::LogScan(std::shared_ptr<LogSource> source, LogEncoding codePage, Continued)
    : source_(std::move(source)), codePage_(std::move(codePage)), halvesFromBytes_(kHalvesFromBytes)
{
}

namespace {
constexpr qint64 kGrowBlock = LogSource::kBlockBytes;

// Where a validator of a log that is valid UTF-8 stands at the start of `block`: inside the
// character that the block before ends with, if it ends inside one.
Utf8Validator utf8StateAt(const LogSource& source, qint64 block)
{
    Utf8Validator validator;
    if (block == 0)
        return validator;
    QByteArray before(kGrowBlock, Qt::Uninitialized);
    source.read((block - 1) * kGrowBlock, before.data(), kGrowBlock);
    qint64 from = kGrowBlock;
    while (from > kGrowBlock - 4 && from > 0 && isUtf8Continuation(before[from - 1]))
        --from;
    if (from > 0)
        --from; // the lead byte, or a byte that stands alone
    validator.feed(reinterpret_cast<const unsigned char*>(before.constData()) + from, kGrowBlock - from);
    return validator;
}
} // namespace

std::shared_ptr<LogScan> LogScan::grownTo(std::shared_ptr<LogSource> grown, const std::atomic<bool>& stop) const
{
    const LogIndex& before = index();
    auto next = std::shared_ptr<LogScan>(new LogScan(grown, codePage_, Continued{}));
    const qint64 size = grown->size();
    const qint64 blocks = (size + kGrowBlock - 1) / kGrowBlock;
    const qint64 oldBlocks = qint64(before.edges.size());
    const qint64 first = std::min(source_->size() / kGrowBlock, blocks); // the first block not read whole
    const CodePageTable* doubleByte = codePage_.isDoubleByte() ? &codePage_.table() : nullptr;
    std::vector<BlockCounts> counts(static_cast<size_t>(blocks));
    std::vector<quint64> checksums = source_->checksums();
    checksums.resize(size_t(blocks));
    next->index_.edges.assign(before.edges.begin(), before.edges.begin() + first);
    next->index_.edges.resize(size_t(blocks), 0);
    next->index_.unitsBefore.assign(before.unitsBefore.begin(), before.unitsBefore.begin() + first + 1);

    // The blocks already read stand as one part, finished: its validator is where the reading of
    // the log stood at the first block read again.
    std::vector<Part> parts(2);
    parts[0].end = first;
    if (before.encoding.isUtf8()) {
        parts[0].validator = utf8StateAt(*source_, first);
    } else {
        const unsigned char invalid = 0xFF;
        parts[0].validator.feed(&invalid, 1);
    }
    parts[1].first = first;
    parts[1].end = blocks;
    const bool lead = first < oldBlocks ? (before.edges[size_t(first)] & LogIndex::StartsInsideCharacter) != 0
                                        : endsWithLead_;
    parts[1].doubleByte = {doubleByte, first > 0 && lead};
    next->scanPart(parts[1], counts, checksums, stop);
    if (stop)
        return nullptr;
    const bool utf8 = before.encoding.isUtf8() && partsAreUtf8(parts);
    if (before.encoding.isUtf8() && !utf8) {
        // Read again whole in the new verdict: every block's count of characters changes.
        auto again = std::shared_ptr<LogScan>(new LogScan(std::move(grown), codePage_, Continued{}));
        again->run(stop);
        return stop ? nullptr : again;
    }
    next->endsWithLead_ = parts[1].doubleByte.lead;
    grown->setChecksums(std::move(checksums));
    next->finish(counts, first, utf8 ? LogEncoding::utf8() : codePage_);
    return next;
}
