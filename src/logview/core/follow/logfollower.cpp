#include "logview/core/follow/logfollower.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/scan/scankernel.h"
#include "text/codepagetable.h"
#include "text/utf8.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {
constexpr qint64 kFollowBlock = LogSource::kBlockBytes;

// Whether the last block read of `before` still holds what it held, read through `now` (the same
// file as it is now): a log written afresh to a greater length differs there, or earlier.
bool lastBlockAsRead(const LogSource& before, const LogSource& now)
{
    if (before.size() == 0)
        return true;
    const qint64 block = (before.size() - 1) / kFollowBlock;
    const std::vector<quint64> checksums = before.checksums();
    if (size_t(block) >= checksums.size())
        return false;
    QByteArray bytes(before.size() - block * kFollowBlock, Qt::Uninitialized);
    now.read(block * kFollowBlock, bytes.data(), bytes.size());
    return !now.changed() && blockChecksum(bytes.constData(), bytes.size()) == checksums[size_t(block)];
}
} // namespace

LogFollower::LogFollower(QString path, StampReader stamps, QObject* parent)
    : QObject(parent), path_(std::move(path)), stamps_(std::move(stamps))
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &LogFollower::check);
    gathering_.setSingleShot(true);
    gathering_.setInterval(kGatherMs);
    connect(&gathering_, &QTimer::timeout, this, &LogFollower::check);
#ifndef Q_OS_WIN
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollower::gather);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &LogFollower::gather);
#endif
    stillFor_.start();
    poll_.start();
}

LogFollower::~LogFollower() = default;

void LogFollower::follow(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    job_.cancel();
    log_ = {};
    log_.stamp = source->stamp();
    log_.source = std::move(source);
    log_.scan = std::move(scan);
    absent_ = false;
    busySeen_ = log_.source->busyCount();
    watch();
    check(); // the summary as a grown log keeps it, and any bytes written since it opened
}

void LogFollower::followAbsent(const FileStamp& stamp)
{
    job_.cancel();
    log_ = {};
    absent_ = true;
    absentStamp_ = stamp;
    watch();
}

void LogFollower::gather()
{
    // A burst of notices is one look, kGatherMs after the first.
    if (!gathering_.isActive())
        gathering_.start();
    watch();
}

// The log itself and its folder: the log's watch ends when it is replaced or deleted.
void LogFollower::watch()
{
    if (!watcher_)
        return;
    const QString folder = QFileInfo(path_).absolutePath();
    if (!watcher_->directories().contains(folder) && QFileInfo(folder).isDir())
        watcher_->addPath(folder);
    if (!watcher_->files().contains(path_) && QFileInfo(path_).isFile())
        watcher_->addPath(path_);
}

void LogFollower::check()
{
    if (job_.running())
        return; // the step under way is followed by the next look
    const PathStamp now = stamps_(path_);
    if (now.busy)
        return; // held by the engine: looked at again next time
    if (!(now.stamp == seen_)) {
        seen_ = now.stamp;
        stillFor_.restart();
    }
    if (absent_) {
        if (!(now.stamp == absentStamp_))
            Q_EMIT startedAnew();
        return;
    }
    if (log_.source->busyCount() != busySeen_) {
        busySeen_ = log_.source->busyCount();
        Q_EMIT heldUp();
    }
    if (now.stamp.size < 0) {
        followAbsent(now.stamp);
        Q_EMIT vanished();
        return;
    }
    if (now.stamp.identity != log_.stamp.identity || now.stamp.size < log_.stamp.size)
        return Q_EMIT startedAnew();
    const bool held = log_.source->size() < now.stamp.size;
    const bool release = held && now.stamp == log_.stamp && stillFor_.elapsed() >= kSettledMs;
    if (now.stamp == log_.stamp && log_.summaryKnown && !release)
        return;
    job_.start(
        this,
        [log = log_, stamp = now.stamp, release](const std::atomic<bool>& stop) {
            return step(log, stamp, release, stop);
        },
        [this](Step result) { take(std::move(result)); });
}

LogFollower::Step LogFollower::step(FollowedLog log, FileStamp stamp, bool release, const std::atomic<bool>& stop)
{
    const LogSource& before = *log.source;
    const LogIndex& index = log.scan->index(); // the scan of the log as opened may still run
    if (!log.summaryKnown) {
        log.summary = GrowingSummary::of(before, index.encoding, &stop); // read as View Log reads it
        log.summaryKnown = true;
    }
    if (stamp == log.stamp && !release)
        return {Outcome::Grown, std::move(log)};
    const std::shared_ptr<LogSource> file = before.grownTo(stamp.size, stamp);
    if (!lastBlockAsRead(before, *file))
        return {Outcome::Anew, {}};
    const LogEncoding& page = log.scan->codePage();
    const qint64 end = release ? stamp.size
                               : readableEnd(*file, before.size(), index.encoding.isUtf8(),
                                             !index.encoding.isUtf8() && page.isDoubleByte() ? &page.table() : nullptr);
    log.stamp = stamp;
    if (end == before.size())
        return {Outcome::Grown, std::move(log)};
    std::shared_ptr<LogSource> grown = end == stamp.size ? file : before.grownTo(end, stamp);
    std::shared_ptr<LogScan> scan = log.scan->grownTo(grown, stop);
    if (scan && !release && scan->endsWithLead() && !scan->index().encoding.isUtf8() && index.encoding.isUtf8()) {
        // No longer UTF-8, and the last byte begins a pair of the double-byte page: held back too.
        grown = before.grownTo(end - 1, stamp);
        scan = log.scan->grownTo(grown, stop);
    }
    if (!scan)
        return {Outcome::Stopped, {}};
    log.summary.grow(*grown, scan->index().encoding, &stop); // the grown log's reading, as the scan decides
    log.source = std::move(grown);
    log.scan = std::move(scan);
    return {Outcome::Grown, std::move(log)};
}

void LogFollower::take(Step result)
{
    if (result.outcome == Outcome::Anew)
        return Q_EMIT startedAnew();
    if (result.outcome != Outcome::Grown)
        return;
    const bool statusNew = !log_.summaryKnown || log_.summary.summary().completed != result.log.summary.summary().completed
                           || log_.summary.summary().timeTaken != result.log.summary.summary().timeTaken;
    const bool more = result.log.source != log_.source;
    log_ = std::move(result.log);
    if (more)
        Q_EMIT grown();
    if (statusNew)
        Q_EMIT statusChanged(log_.summary.summary());
    // What came while this step ran is looked at at once.
    if (!(stamps_(path_).stamp == log_.stamp))
        gather();
}

qint64 LogFollower::readableEnd(const LogSource& source, qint64 from, bool utf8, const CodePageTable* doubleByte)
{
    const qint64 size = source.size();
    if (size <= from || (!utf8 && !doubleByte))
        return size;
    const qint64 start = std::max(from, size - 256) / kFollowBlock * kFollowBlock;
    QByteArray tail(size - start, Qt::Uninitialized);
    source.read(start, tail.data(), tail.size());
    const auto byteAt = [&](qint64 at) { return static_cast<unsigned char>(tail[at - start]); };
    if (utf8) {
        // A lead byte that fewer continuation bytes follow than it needs.
        qint64 lead = size - 1;
        while (lead > size - 4 && lead > from && isUtf8Continuation(char(byteAt(lead))))
            --lead;
        const unsigned char b = byteAt(lead);
        const qint64 needs = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
        return lead >= from && size - lead < needs ? lead : size;
    }
    // From the last byte that no pair can end with, or from `from`, where a character starts.
    qint64 at = size;
    while (at > std::max(from, start) && doubleByte->isTrail(byteAt(at - 1)))
        --at;
    at = at > std::max(from, start) ? at - 1 : std::max(from, start);
    DoubleByteReading reading{doubleByte, false};
    reading.read(reinterpret_cast<const unsigned char*>(tail.constData()) + (at - start), size - at);
    return reading.lead ? size - 1 : size;
}
