#include "logview/core/find/logfind.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logplaces.h"
#include "logview/core/find/logpattern.h"
#include "logview/core/scan/logscan.h"

namespace {
constexpr qint64 kFindChunk = logsizes::kChunkBytes;

// Where characters start in the bytes read for one chunk, from the block `origin` on, in a double-byte
// page. A place is looked at back to the nearest byte that settles it (settlesStart); where that lies far
// back (a long run of text without a space, a digit or a line break), or once the places looked at
// have read an eighth of the chunk, the chunk is read once from its block's start and every start
// kept, so that many places cost one reading.
class ChunkStarts {
public:
    ChunkStarts(const LogScan& scan, const std::vector<char>& buffer, qint64 origin, qint64 size)
        : scan_(scan), buffer_(buffer), origin_(origin), size_(size)
    {
    }
    bool startsAt(qint64 at)
    {
        constexpr qint64 kNear = 256;
        const qint64 local = at - origin_;
        if (starts_.empty() && walked_ <= size_ / 8) {
            const CodePageTable& table = scan_.codePage().table();
            const qint64 nearFrom = std::max<qint64>(0, local - kNear);
            for (qint64 i = local; i > nearFrom; --i) {
                if (!table.settlesStart(static_cast<unsigned char>(buffer_[size_t(i - 1)])))
                    continue;
                walked_ += local - nearFrom;
                return scan_.startsDoubleByteCharacter(QByteArrayView(buffer_.data() + nearFrom, local - nearFrom + 1),
                                                       origin_ + nearFrom, at);
            }
        }
        if (starts_.empty())
            readStarts();
        return starts_[size_t(local)];
    }

private:
    void readStarts()
    {
        const CodePageTable& table = scan_.codePage().table();
        starts_.assign(size_t(size_), true);
        bool lead = !scan_.startsDoubleByteCharacter(QByteArrayView(buffer_.data(), 1), origin_, origin_);
        for (qint64 i = 0; i < size_; ++i) {
            const auto b = static_cast<unsigned char>(buffer_[size_t(i)]);
            const bool second = lead && table.isTrail(b);
            starts_[size_t(i)] = !second;
            lead = !second && table.isLead(b);
        }
    }

    const LogScan& scan_;
    const std::vector<char>& buffer_;
    qint64 origin_;
    qint64 size_;
    qint64 walked_ = 0; // bytes the places looked at so far have read
    std::vector<bool> starts_;
};

// A piece of the document in order: a stretch of the log's own bytes [lo, hi), or the edited
// region that starts at `lo`, whose rows are joined into one text.
struct FindPiece {
    bool edited = false;
    qint64 lo = 0;
    qint64 hi = 0;
    QString text;
    std::vector<qsizetype> rowStarts; // in text
};

struct FindPlace {
    size_t piece = 0;
    qint64 offset = 0; // a byte of the log, or a place in the edited text
};

class PieceFinder {
public:
    PieceFinder(const LogSnapshot& log, const LogPattern& pattern, const std::atomic<bool>& stop);
    FindPlace placeOf(TextPos pos) const;
    FindPlace documentEnd() const { return {pieces_.size() - 1, pieces_.back().hi}; }
    std::optional<FindResult> between(FindPlace from, FindPlace to, bool last);

private:
    std::optional<FindResult> inPiece(const FindPiece& piece, qint64 lo, qint64 hi, bool last);
    std::optional<ByteMatch> inBytes(qint64 lo, qint64 hi, qint64 limit, bool last);
    LogEncoding encoding() const { return log_.scan->encoding(); }

    const LogSnapshot& log_;
    const LogPattern& pattern_;
    const std::atomic<bool>& stop_;
    LogBytes bytes_;
    std::vector<FindPiece> pieces_;
    std::vector<char> buffer_;
};

PieceFinder::PieceFinder(const LogSnapshot& log, const LogPattern& pattern, const std::atomic<bool>& stop)
    : log_(log), pattern_(pattern), stop_(stop), bytes_(log.source, *log.scan)
{
    qint64 filePos = 0;
    for (const auto& [from, region] : log.edits) {
        if (from > filePos)
            pieces_.push_back({false, filePos, from, {}, {}});
        FindPiece edited{true, from, 0, {}, {}};
        for (const EditedRow& row : region.rows) {
            edited.rowStarts.push_back(edited.text.size());
            edited.text += row.text + (row.hardBreak ? QStringLiteral("\n") : QString());
        }
        edited.hi = edited.text.size();
        pieces_.push_back(std::move(edited));
        filePos = region.to;
    }
    if (filePos <= log.source->size())
        pieces_.push_back({false, filePos, log.source->size(), {}, {}});
}

FindPlace PieceFinder::placeOf(TextPos pos) const
{
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const FindPiece& p = pieces_[i];
        if (p.edited && p.lo == pos.row.at)
            return {i, p.rowStarts[size_t(pos.row.sub)] + pos.column};
        if (!p.edited && pos.row.at >= p.lo && pos.row.at <= p.hi) {
            return {i, byteOfPlace(bytes_, pos)};
        }
    }
    return documentEnd();
}

// The first (or the last) match that starts in the log's bytes [lo, hi) and ends by `limit`, read
// a chunk at a time.
std::optional<ByteMatch> PieceFinder::inBytes(qint64 lo, qint64 hi, qint64 limit, bool last)
{
    const qint64 reach = pattern_.longestMatch();
    buffer_.resize(size_t(kFindChunk + reach + 2 * LogSource::kBlockBytes));
    while (lo < hi && !stop_) {
        const qint64 own = last ? std::max(lo, hi - kFindChunk) : lo;
        const qint64 ownEnd = last ? hi : std::min(hi, lo + kFindChunk);
        const qint64 windowEnd = std::min(limit, ownEnd + reach);
        const qint64 start = own / LogSource::kBlockBytes * LogSource::kBlockBytes;
        const qint64 end = std::min(log_.source->size(),
                                    (windowEnd + LogSource::kBlockBytes - 1) / LogSource::kBlockBytes * LogSource::kBlockBytes);
        log_.source->read(start, buffer_.data(), end - start);
        const char* data = buffer_.data() + (own - start);
        // In a double-byte page a match starts where a character does, which the bytes read from the
        // block's start tell.
        LogPattern::StartTest starts;
        ChunkStarts chunkStarts(*log_.scan, buffer_, start, end - start);
        if (encoding().isDoubleByte())
            starts = [&](qint64 at) { return chunkStarts.startsAt(own + at); };
        const std::optional<ByteMatch> m = last ? pattern_.lastIn(data, windowEnd - own, 0, ownEnd - own, starts)
                                                : pattern_.firstIn(data, windowEnd - own, 0, ownEnd - own, starts);
        if (m)
            return ByteMatch{m->start + own, m->end + own};
        if (last)
            hi = own;
        else
            lo = ownEnd;
    }
    return std::nullopt;
}

std::optional<FindResult> PieceFinder::inPiece(const FindPiece& piece, qint64 lo, qint64 hi, bool last)
{
    if (!piece.edited) {
        const std::optional<ByteMatch> m = inBytes(lo, hi, piece.hi, last);
        if (!m)
            return std::nullopt;
        return FindResult{true, false, placeOfByte(bytes_, m->start), placeOfByte(bytes_, m->end, ByteEdge::End)};
    }
    const std::optional<ByteMatch> m = last ? pattern_.lastInText(piece.text, lo, hi) : pattern_.firstInText(piece.text, lo, hi);
    if (!m)
        return std::nullopt;
    const auto positionOf = [&](qint64 at, bool endOfMatch) {
        const auto after = std::upper_bound(piece.rowStarts.begin(), piece.rowStarts.end(), endOfMatch ? at - 1 : at);
        const qint32 sub = qint32(after - piece.rowStarts.begin()) - 1;
        return TextPos{{piece.lo, sub}, at - piece.rowStarts[size_t(sub)]};
    };
    return FindResult{true, false, positionOf(m->start, false), positionOf(m->end, true)};
}

// The first (or last) match that starts between two places.
std::optional<FindResult> PieceFinder::between(FindPlace from, FindPlace to, bool last)
{
    for (size_t n = 0; n <= to.piece - from.piece && !stop_; ++n) {
        const size_t i = last ? to.piece - n : from.piece + n;
        const FindPiece& piece = pieces_[i];
        const qint64 lo = i == from.piece ? from.offset : piece.edited ? 0 : piece.lo;
        const qint64 hi = i == to.piece ? to.offset : piece.hi;
        if (std::optional<FindResult> r = inPiece(piece, lo, hi, last))
            return r;
    }
    return std::nullopt;
}
} // namespace

FindResult findInLog(const LogSnapshot& log, const FindRequest& request, const std::atomic<bool>& stop)
{
    const LogPattern pattern(request.text, request.matchCase, log.scan->encoding(), request.folding);
    if (pattern.impossible())
        return {};
    PieceFinder finder(log, pattern, stop);
    const FindPlace caret = finder.placeOf(request.from);
    const FindPlace start{0, 0};
    const FindPlace end = finder.documentEnd();
    std::optional<FindResult> found = request.backwards ? finder.between(start, caret, true)
                                                        : finder.between(caret, end, false);
    if (!found) {
        found = request.backwards ? finder.between(caret, end, true) : finder.between(start, caret, false);
        if (found)
            found->wrapped = true;
    }
    return found && !stop ? *found : FindResult{};
}
