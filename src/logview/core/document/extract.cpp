#include "logview/core/document/extract.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logplaces.h"
#include "logview/core/scan/logscan.h"
#include "text/linebreaks.h"
#include "text/utf8.h"

#include <algorithm>

namespace {
constexpr qint64 kExtractChunk = logsizes::kChunkBytes;

// The log's bytes as text with plain line breaks. Plain ASCII reads the same in every encoding: it
// goes into `out` as it is, with no text decoded in between.
void appendWithPlainBreaks(const LogScan& scan, QString& out, QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        appendWithPlainLineBreaks(out, QLatin1StringView(bytes));
    else
        appendWithPlainLineBreaks(out, scan.decode(bytes));
}

// Whether the byte at `p` of `buffer`, which holds the log from the block start `start`, continues a
// character begun before it.
bool continuesCharacter(const LogScan& scan, const std::vector<char>& buffer, qint64 start, qint64 p)
{
    const LogEncoding& encoding = scan.encoding();
    if (encoding.isUtf8())
        return isUtf8Continuation(buffer[size_t(p - start)]);
    return encoding.isDoubleByte()
           && !scan.startsDoubleByteCharacter(QByteArrayView(buffer.data(), p - start + 1), start, p);
}

// The log's bytes [from, to) as text, a chunk at a time; a chunk never ends inside a character or
// between the CR and LF of a line break.
bool appendLogBytes(const LogSnapshot& log, QString& out, qint64 from, qint64 to, const std::atomic<bool>* stop)
{
    out.reserve(out.size() + (to - from));
    std::vector<char> buffer(size_t(kExtractChunk + LogSource::kBlockBytes));
    for (qint64 at = from; at < to;) {
        if (stop && *stop)
            return false;
        const qint64 start = at / LogSource::kBlockBytes * LogSource::kBlockBytes;
        log.source->read(start, buffer.data(), std::min<qint64>(qint64(buffer.size()), log.source->size() - start));
        qint64 stopAt = std::min(to, start + kExtractChunk);
        const auto byte = [&](qint64 p) { return buffer[size_t(p - start)]; };
        while (stopAt < to && stopAt > at + 1
               && (continuesCharacter(*log.scan, buffer, start, stopAt) || byte(stopAt - 1) == '\r'))
            --stopAt;
        appendWithPlainBreaks(*log.scan, out, QByteArrayView(buffer.data() + (at - start), stopAt - at));
        at = stopAt;
    }
    return true;
}
} // namespace

QString extractLogText(const LogSnapshot& log, const LogBytes& bytes, TextPos from, TextPos to,
                       const std::atomic<bool>* stop)
{
    if (to < from)
        std::swap(from, to);
    QString out;
    TextPos pos = from;
    for (;;) {
        if (const auto region = log.edits.find(pos.row.at); region != log.edits.end()) {
            const auto& rows = region->second.rows;
            for (size_t k = size_t(pos.row.sub); k < rows.size(); ++k) {
                const bool last = RowKey{pos.row.at, qint32(k)} == to.row;
                const qsizetype begin = k == size_t(pos.row.sub) ? pos.column : 0;
                out += QStringView(rows[k].text).mid(begin, (last ? to.column : rows[k].text.size()) - begin);
                if (last)
                    return out;
                if (rows[k].hardBreak)
                    out += QLatin1Char('\n');
            }
            if (region->second.to > log.source->size())
                return out;
            pos = {{region->second.to, 0}, 0};
            continue;
        }
        // A stretch of the log's own rows, up to the next edited rows.
        const auto nextEdit = log.edits.upper_bound(pos.row.at);
        const qint64 stretchEnd = nextEdit == log.edits.end() ? log.source->size() : nextEdit->first;
        const bool endsHere = to.row.at < stretchEnd || nextEdit == log.edits.end();
        const qint64 last = endsHere ? byteOfPlace(bytes, to) : stretchEnd;
        if (!appendLogBytes(log, out, byteOfPlace(bytes, pos), last, stop))
            return {};
        if (endsHere)
            return out;
        pos = {{stretchEnd, 0}, 0};
    }
}
