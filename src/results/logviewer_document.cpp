/*
 * Holds the viewer's text as the log's raw bytes plus a vector of Line records. Each record points
 * either into bytes_ by start and byte count, or to an entry of edits_ when start is -1. setBytes
 * splits at LF, drops a CR before it, and cuts long lines into segments that never start on a
 * UTF-8 continuation byte. lineText decodes a record only when asked. Edits swap whole records for
 * new edits_ entries, so bytes_ never changes after loading. Positions are lines and UTF-16
 * columns of those records, and previous and next step across segment joins.
 */
#include "results/logviewer_document.h"

#include "text/ansitext.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {
// Whether the bytes are valid in the system's encoding, checked a slice at a time so that a large
// log never needs a decoded copy of itself.
bool validInSystemEncoding(const QByteArray& bytes)
{
    // Slices of one MiB bound the decoder's output buffer.
    constexpr qsizetype kSlice = 1 << 20;
    QStringDecoder decoder(QStringDecoder::System);
    // The buffer has room for one slice's characters plus a few held over from a sequence split at
    // the previous slice's end.
    std::vector<QChar> buffer(size_t(kSlice) + 4);
    // Decoding stops at the first slice that sets the error flag.
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += kSlice)
        decoder.appendToBuffer(buffer.data(), QByteArrayView(bytes).sliced(at, std::min(kSlice, bytes.size() - at)));
    return !decoder.hasError();
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

void LogDocument::setBytes(QByteArray bytes)
{
    bytes_ = std::move(bytes);
    edits_.clear();
    // The encoding is decided once for the whole log, so every line later decodes the same way.
    systemEncoding_ = validInSystemEncoding(bytes_);
    indexLines();
}

void LogDocument::setText(const QString& text)
{
    bytes_.clear();
    edits_.clear();
    lines_.assign(1, Line{});
    lines_[0].hardBreak = false;
    insert({}, text);
}

void LogDocument::indexLines()
{
    lines_.clear();
    const char* data = bytes_.constData();
    const qint64 total = bytes_.size();
    qint64 start = 0;
    // For "ab\r\ncd" this gives {0,2,break} and {4,2,no break}. For "ab\n" it gives {0,2,break}
    // and an empty last record at 3. Empty bytes give one empty record, so lines_ is never empty.
    while (true) {
        const void* found = std::memchr(data + start, '\n', size_t(total - start));
        const qint64 stop = found ? static_cast<const char*>(found) - data : total;
        const qint64 textStop = (stop > start && data[stop - 1] == '\r') ? stop - 1 : stop;
        for (qint64 at = start; true;) {
            qint64 cut = std::min(textStop, at + kSegmentBytes);
            // The cut moves back over at most three continuation bytes, so a multi-byte UTF-8
            // sequence stays in one segment, yet each segment keeps at least one byte.
            for (int back = 0; cut < textStop && back < 3 && cut > at + 1 && isContinuationByte(data[cut]); ++back)
                --cut;
            // Only a line's final segment gets a break, and only when an LF ended it; the file's
            // last line has none.
            lines_.push_back({at, qint32(cut - at), cut >= textStop && found != nullptr});
            if (cut >= textStop)
                break;
            at = cut;
        }
        if (!found)
            break;
        start = stop + 1;
    }
}

QString LogDocument::decode(const char* data, qsizetype size) const
{
    if (!systemEncoding_)
        return decodeWindows1252(QByteArray::fromRawData(data, size));
    // Stateless decoding treats each line on its own, with no state carried from the previously
    // decoded line.
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(data, size));
}

QString LogDocument::lineText(qsizetype line) const
{
    const Line& l = lines_[size_t(line)];
    // For an edited record, size is the index into edits_.
    if (l.start < 0)
        return edits_[size_t(l.size)];
    return decode(bytes_.constData() + l.start, l.size);
}

QString LogDocument::withPlainLineBreaks(QString text)
{
    // CR LF is replaced before lone CR, so the pair becomes one LF and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

TextPos LogDocument::end() const
{
    // The end is just after the last character of the last line.
    return {lineCount() - 1, lineText(lineCount() - 1).size()};
}

void LogDocument::replaceLines(qsizetype first, qsizetype count, const QStringList& texts, bool lastBreak)
{
    // Removed edited lines have their strings emptied rather than erased, so the edits_ indices
    // held by other records stay valid.
    for (qsizetype i = first; i < first + count; ++i)
        if (lines_[size_t(i)].start < 0)
            edits_[size_t(lines_[size_t(i)].size)] = QString();
    std::vector<Line> added;
    added.reserve(size_t(texts.size()));
    for (const QString& t : texts) {
        edits_.push_back(t);
        added.push_back({-1, qint32(edits_.size() - 1), true});
    }
    // Earlier new records came from splitting at LF and keep their break; the last takes the
    // replaced range's own break, so an edited segment stays joined to the next.
    added.back().hardBreak = lastBreak;
    const auto at = lines_.begin() + first;
    lines_.erase(at, at + count);
    lines_.insert(lines_.begin() + first, added.begin(), added.end());
}

TextPos LogDocument::insert(TextPos at, const QString& text)
{
    const QString line = lineText(at.line);
    const QString tail = line.mid(at.column);
    // For line "abcd", column 2 and text "X\nY", the parts are "abX" and "Ycd", and the returned
    // position is {line+1, 3-2=1}, just after the Y.
    const QStringList parts = (line.left(at.column) + text + tail).split(QLatin1Char('\n'));
    replaceLines(at.line, 1, parts, endsWithBreak(at.line));
    return {at.line + parts.size() - 1, parts.last().size() - tail.size()};
}

TextPos LogDocument::remove(TextPos from, TextPos to)
{
    if (to < from)
        std::swap(from, to);
    // The head of the first line and the tail of the last line join into one record, and every
    // record in between is dropped.
    const QString joined = lineText(from.line).left(from.column) + lineText(to.line).mid(to.column);
    replaceLines(from.line, to.line - from.line + 1, {joined}, endsWithBreak(to.line));
    return from;
}

QString LogDocument::text(TextPos from, TextPos to) const
{
    if (to < from)
        std::swap(from, to);
    QString out;
    for (qsizetype line = from.line; line <= to.line; ++line) {
        const QString t = lineText(line);
        const qsizetype begin = line == from.line ? from.column : 0;
        const qsizetype stop = line == to.line ? to.column : t.size();
        out += t.mid(begin, stop - begin);
        // An LF is added only after a hard-broken line; segments join with nothing between them.
        if (line < to.line && endsWithBreak(line))
            out += QLatin1Char('\n');
    }
    return out;
}

TextPos LogDocument::previous(TextPos p) const
{
    if (p.column > 0)
        return {p.line, p.column - 1};
    if (p.line == 0)
        return p;
    const qsizetype size = lineText(p.line - 1).size();
    // After a break, the break itself is the one step, so p lands at the line's end. A segment
    // join is no character, since {line-1, size} and {line, 0} are the same place, so the step
    // lands one character earlier, at size-1.
    return {p.line - 1, endsWithBreak(p.line - 1) ? size : std::max<qsizetype>(0, size - 1)};
}

TextPos LogDocument::next(TextPos p) const
{
    if (p.column < lineText(p.line).size())
        return {p.line, p.column + 1};
    if (p.line + 1 >= lineCount())
        return p;
    // This mirrors previous: from the end of a segment the step lands after the next segment's
    // first character.
    return {p.line + 1, endsWithBreak(p.line) ? 0 : std::min<qsizetype>(1, lineText(p.line + 1).size())};
}
