#include "logview/core/summary/summarygrowth.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/summary/summaryfromend.h"
#include "logview/core/summary/timetext.h"

#include <QByteArray>

#include <string_view>

namespace {
constexpr qint64 kSummaryBlock = LogSource::kBlockBytes;

// The log's bytes [from, to), read from the block that holds `from` as the source is read; the
// bytes before `from` are dropped.
QByteArray readSummarySpan(const LogSource& source, qint64 from, qint64 to)
{
    const qint64 start = from / kSummaryBlock * kSummaryBlock;
    QByteArray bytes(to - start, Qt::Uninitialized);
    source.read(start, bytes.data(), bytes.size());
    return bytes.mid(from - start);
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view summaryView(const QByteArray& bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}
} // namespace

GrowingSummary GrowingSummary::of(const LogSource& source, const LogEncoding& reading, const std::atomic<bool>* stop)
{
    GrowingSummary summary;
    summary.reading_ = reading;
    summary.summary_ = summariseLogSource(source, reading, stop);
    summary.size_ = source.size();
    summary.findOpenFrom(source);
    return summary;
}

// A time line that may still change starts at or after the name that holds the last full stop with
// a byte after it (a name has no white space; the white space of a code page is ASCII's or more),
// or after that full stop: every line before has found its full stop, or never will.
void GrowingSummary::findOpenFrom(const LogSource& source)
{
    const qint64 floor = openFrom_;
    qint64 stop = -1;
    QByteArray bytes;
    qint64 start = source.size();
    for (qint64 end = source.size() - 1; end > floor && stop < 0; end = start) {
        start = std::max(floor, (end - 1) / kSummaryBlock * kSummaryBlock);
        bytes = readSummarySpan(source, start, end);
        const qsizetype dot = bytes.lastIndexOf('.');
        if (dot >= 0)
            stop = start + dot;
    }
    if (stop < 0)
        return; // no full stop since the last place: nothing settled
    qint64 nameStart = stop;
    for (bool inName = true; inName && nameStart > floor;) {
        const qint64 from = std::max(floor, nameStart - kSummaryBlock);
        bytes = readSummarySpan(source, from, nameStart);
        qsizetype at = bytes.size();
        while (at > 0 && !isAsciiSpace(bytes[at - 1]))
            --at;
        inName = at == 0;
        nameStart = from + at;
    }
    openFrom_ = std::max(floor, nameStart - qint64(kTimeLinePhraseSize));
}

void GrowingSummary::grow(const LogSource& source, const LogEncoding& reading, const std::atomic<bool>* stop)
{
    const qint64 size = source.size();
    if (size <= size_)
        return;
    // The grown log may read otherwise (no longer as UTF-8): then every character of it does.
    if (!(reading == reading_)) {
        *this = of(source, reading, stop);
        return;
    }
    if (!summary_.completed) {
        // The phrase may straddle the old end.
        const qint64 from = std::max<qint64>(0, size_ - qint64(kCompletionPhrase.size()) + 1);
        if (summaryView(readSummarySpan(source, from, size)).find(kCompletionPhrase) == std::string_view::npos) {
            size_ = size;
            return;
        }
        *this = of(source, reading_, stop); // the phrase has come: the time line as the whole log gives it
        return;
    }
    // One byte before the open place, so that a phrase there has something before it.
    const qint64 from = std::max<qint64>(0, openFrom_ - 1);
    const QByteArray bytes = readSummarySpan(source, from, size);
    if (const std::optional<std::string_view> time = findTimeText(summaryView(bytes), LogSpaces(reading_))) {
        const qint64 timeEnd = from + qint64(time->data() - bytes.constData() + time->size());
        if (timeEnd >= openFrom_) {
            summary_.timeTaken = summaryTimeText(QByteArrayView(time->data(), qsizetype(time->size())), reading_);
            openFrom_ = timeEnd; // every line before this one's full stop has settled
        }
    }
    size_ = size;
    findOpenFrom(source);
}
