#include "results/logviewer_summary.h"

#include "results/logviewer_source.h"

#include <QByteArray>

#include <algorithm>

namespace {
constexpr qint64 kFirstTail = 1 << 20;
constexpr qint64 kPhraseChunk = 4 << 20;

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

// Whether the completion phrase stands anywhere in the log before `end`, read a chunk at a time
// from there backwards (the phrase may straddle two chunks).
bool phraseBefore(const LogSource& source, qint64 end, const std::atomic<bool>* stop)
{
    const qint64 overlap = qint64(kCompletionPhrase.size()) - 1;
    QByteArray chunk(kPhraseChunk, Qt::Uninitialized);
    for (qint64 stopAt = end; stopAt > 0 && !summaryStopped(stop);) {
        const qint64 start = std::max<qint64>(0, (stopAt - kPhraseChunk + overlap) / LogSource::kBlockBytes * LogSource::kBlockBytes);
        const qint64 length = std::min(source.size() - start, kPhraseChunk);
        source.read(start, chunk.data(), length);
        const qint64 used = std::min(length, stopAt + overlap - start);
        if (std::string_view(chunk.constData(), size_t(used)).find(kCompletionPhrase) != std::string_view::npos)
            return true;
        stopAt = start;
    }
    return false;
}
} // namespace

LogSummary summariseLogSource(const LogSource& source, const CodePage& codePage, const std::atomic<bool>* stop)
{
    // A fitting time line found in a tail is the log's last one: every later one lies in the tail.
    qint64 from = std::max<qint64>(0, source.size() - kFirstTail);
    QByteArray tail = tailFromBlockOf(source, from);
    LogSummary summary = summariseLog(bytesView(tail), codePage);
    if (from == 0 || summary.timeTaken)
        return summary;
    // Not completed unless the phrase stands before the tail; then the time line lies further back.
    if (!summary.completed && !phraseBefore(source, source.size() - tail.size(), stop))
        return summary;
    while (!summaryStopped(stop)) {
        from = std::max<qint64>(0, source.size() - 4 * tail.size());
        tail = tailFromBlockOf(source, from);
        summary = summariseLog(bytesView(tail), codePage);
        if (from == 0 || summary.timeTaken)
            return summary;
    }
    return {};
}
