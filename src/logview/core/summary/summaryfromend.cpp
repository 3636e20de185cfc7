#include "logview/core/summary/summaryfromend.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/summary/timetext.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {
bool summaryStopped(const std::atomic<bool>* stop)
{
    return stop && *stop;
}

// The bytes from the block that holds `from` to the end of the log.
QByteArray tailFromBlockOf(const LogSource& source, qint64 from)
{
    const qint64 start = from / LogSource::kBlockBytes * LogSource::kBlockBytes;
    QByteArray bytes(source.size() - start, Qt::Uninitialized);
    source.read(start, bytes.data(), bytes.size());
    return bytes;
}

std::string_view bytesView(const QByteArray& bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

constexpr qint64 kLogBlock = LogSource::kBlockBytes;

// The log's bytes [from, to) with `from` at a block's start, read whole blocks at a time as the
// source is read: `to` is taken to its block's end, or to the log's end.
void readBlocks(const LogSource& source, qint64 from, qint64 to, QByteArray& bytes)
{
    const qint64 end = std::min(source.size(), (to + kLogBlock - 1) / kLogBlock * kLogBlock);
    bytes.resize(end - from);
    source.read(from, bytes.data(), bytes.size());
}

// Whether the completion phrase stands anywhere in the log before `end`, read a window at a time
// from there backwards (the phrase may straddle two windows).
bool phraseBefore(const LogSource& source, qint64 end, qint64 window, const std::atomic<bool>* stop)
{
    const qint64 overlap = qint64(kCompletionPhrase.size()) - 1;
    QByteArray bytes;
    for (qint64 stopAt = end; stopAt > 0 && !summaryStopped(stop);) {
        const qint64 start = std::max<qint64>(0, (stopAt - 1) / kLogBlock * kLogBlock - window + kLogBlock);
        readBlocks(source, start, stopAt + overlap, bytes);
        const std::string_view searched = bytesView(bytes).substr(0, size_t(std::min<qint64>(bytes.size(), stopAt + overlap - start)));
        if (searched.find(kCompletionPhrase) != std::string_view::npos)
            return true;
        stopAt = start;
    }
    return false;
}

// The last full stop with a byte after it, the only kind that can close a time text; read backwards.
std::optional<qint64> lastClosingStop(const LogSource& source, qint64 window, const std::atomic<bool>* stop)
{
    QByteArray bytes;
    for (qint64 end = source.size() - 1; end > 0 && !summaryStopped(stop);) {
        const qint64 start = std::max<qint64>(0, (end - 1) / kLogBlock * kLogBlock - window + kLogBlock);
        readBlocks(source, start, end, bytes);
        const qsizetype at = QByteArrayView(bytes).first(end - start).lastIndexOf('.');
        if (at >= 0)
            return start + at;
        end = start;
    }
    return std::nullopt;
}

// The log from a place forwards: the block that holds it and the one after, so that a character
// is always whole in the piece.
class ForwardReader {
public:
    explicit ForwardReader(const LogSource& source) : source_(source) {}

    std::string_view pieceAt(qint64 at)
    {
        if (at < start_ || at >= start_ + kLogBlock || piece_.isEmpty()) {
            start_ = at / kLogBlock * kLogBlock;
            readBlocks(source_, start_, start_ + 2 * kLogBlock, piece_);
        }
        return bytesView(piece_);
    }
    qint64 start() const { return start_; }

private:
    const LogSource& source_;
    QByteArray piece_;
    qint64 start_ = 0;
};

// Where the time text starts when the phrase at `at` begins a time line that the last closing stop
// closes: the name (no white space), one space, and something before the stop. Reads the log
// forwards from the phrase.
std::optional<qint64> timeAfterPhrase(ForwardReader& reader, const LogSpaces& spaces, qint64 size, qint64 lastStop,
                                      qint64 at)
{
    const auto byteAt = [&](qint64 i) { return reader.pieceAt(i)[size_t(i - reader.start())]; };
    const qint64 name = at + qint64(kTimeLinePhraseSize);
    qint64 end = name;
    while (end < size) {
        const std::string_view piece = reader.pieceAt(end);
        const LogSpaces::Character c = spaces.characterAt(piece, size_t(end - reader.start()));
        if (c.space)
            break;
        end += qint64(c.size);
    }
    if (at == 0 || end == name || end >= size || byteAt(end) != ' ' || !spaces.startsCharacter(at, byteAt))
        return std::nullopt;
    const qint64 time = end + 1;
    if (time > lastStop || byteAt(time) == '.')
        return std::nullopt;
    return time;
}

// The time text from its start to the first full stop after it, which the last stop guarantees.
std::optional<QByteArray> timeTextFrom(ForwardReader& reader, qint64 time, const std::atomic<bool>* stop)
{
    QByteArray text;
    for (qint64 at = time; !summaryStopped(stop);) {
        const std::string_view piece = reader.pieceAt(at).substr(size_t(at - reader.start()));
        const size_t dot = piece.find('.');
        text.append(piece.data(), qsizetype(std::min(dot, piece.size())));
        if (dot != std::string_view::npos)
            return text;
        at += qint64(piece.size());
    }
    return std::nullopt;
}

// The time text of the log's last fitting time line (findTimeText), the log read a window at a time
// from its end, so that only the windows and the time text itself are ever held.
std::optional<QByteArray> timeTextOf(const LogSource& source, const LogSpaces& spaces, qint64 windowBytes,
                                     const std::atomic<bool>* stop)
{
    const qint64 size = source.size();
    const qint64 phrase = qint64(kTimeLinePhraseSize);
    if (size <= phrase)
        return std::nullopt;
    const std::optional<qint64> lastStop = lastClosingStop(source, windowBytes, stop);
    if (!lastStop)
        return std::nullopt;
    ForwardReader reader(source);
    QByteArray bytes;
    std::optional<qint64> time;
    for (qint64 end = size - phrase + 1; end > 0 && !time && !summaryStopped(stop);) {
        const qint64 start = std::max<qint64>(0, (end - 1) / kLogBlock * kLogBlock - windowBytes + kLogBlock);
        readBlocks(source, start, end + phrase - 1, bytes);
        const std::string_view window = bytesView(bytes).substr(0, size_t(std::min<qint64>(bytes.size(), end + phrase - 1 - start)));
        const std::function<std::optional<size_t>(size_t)> fit = [&](size_t at) -> std::optional<size_t> {
            const std::optional<qint64> found = timeAfterPhrase(reader, spaces, size, *lastStop, start + qint64(at));
            return found ? std::optional<size_t>(size_t(*found)) : std::nullopt;
        };
        if (const std::optional<size_t> found = lastFittingPhrase(window, size_t(end - start), fit))
            time = qint64(*found);
        end = start;
    }
    if (!time)
        return std::nullopt;
    return timeTextFrom(reader, *time, stop);
}
} // namespace

LogSummary summariseLogSource(const LogSource& source, const LogEncoding& encoding, const std::atomic<bool>* stop,
                              const LogSummaryReading& reading)
{
    // A fitting time line found in the tail is the log's last one: every later one lies in the tail.
    LogSummary summary;
    qint64 tailBytes = 0;
    if (reading.firstTailBytes > 0) {
        const qint64 from = std::max<qint64>(0, source.size() - reading.firstTailBytes);
        const QByteArray tail = tailFromBlockOf(source, from);
        summary = summariseLog(bytesView(tail), encoding);
        if (from == 0 || summary.timeTaken)
            return summary;
        tailBytes = tail.size();
    }
    // Not completed unless the phrase stands before the tail; then the time line lies further back.
    const qint64 window = std::max<qint64>(1, reading.windowBytes / kLogBlock) * kLogBlock;
    if (!summary.completed && !phraseBefore(source, source.size() - tailBytes, window, stop))
        return summary;
    summary.completed = true;
    const std::optional<QByteArray> time = timeTextOf(source, LogSpaces(encoding), window, stop);
    if (summaryStopped(stop))
        return {};
    if (time)
        summary.timeTaken = summaryTimeText(*time, encoding);
    return summary;
}

std::optional<LogSummary> summariseScannedLog(const LogSource& source, const LogScan& scan, const std::atomic<bool>& stop)
{
    if (const std::optional<LogEncoding> known = scan.knownEncoding())
        return summariseLogSource(source, *known, &stop);
    const LogSummary inCodePage = summariseLogSource(source, scan.codePage(), &stop);
    const LogSummary inUtf8 = summariseLogSource(source, LogEncoding::utf8(), &stop);
    if (stop)
        return std::nullopt;
    if (inCodePage.completed == inUtf8.completed && inCodePage.timeTaken == inUtf8.timeTaken)
        return inCodePage;
    const std::optional<LogEncoding> reading = scan.encoding(stop);
    if (!reading)
        return std::nullopt;
    return reading->isUtf8() ? inUtf8 : inCodePage;
}
