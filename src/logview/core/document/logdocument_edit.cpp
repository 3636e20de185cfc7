// Editing the log viewer's text: the edited rows take the place of the log's rows they came from.
#include "logview/core/document/logdocument.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"

#include <QStringList>

// Gives the edited region keyed exactly at `row.at`, or makes one from the log's row starting
// there: that row decoded as a single edited row with its own break, standing for the bytes up to
// `r.next`.
EditedRegion& LogDocument::materialise(RowKey row)
{
    const auto it = log_.edits.find(row.at);
    if (it != log_.edits.end())
        return it->second;
    const logrows::Row r = logrows::rowAt(*bytes_, row.at);
    return log_.edits[row.at] = EditedRegion{r.next, {EditedRow{decodeRow(r), r.hardBreak}}};
}

TextPos LogDocument::insert(TextPos at, const QString& text)
{
    EditedRegion& region = materialise(at.row);
    auto& rows = region.rows;
    // Copied, not referenced, since the rows it lives in are replaced below.
    const EditedRow edited = rows[size_t(at.row.sub)];
    const QString tail = edited.text.mid(at.column);
    // For "abcd" at column 2 with "X\nY", the parts are "abX" and "Ycd". The result is one row
    // further on at column 3 - 2 = 1, just after the inserted "Y".
    const QStringList parts = (edited.text.left(at.column) + text + tail).split(QLatin1Char('\n'));
    std::vector<EditedRow> added;
    for (const QString& part : parts)
        added.push_back({part, true});
    // Only the last part keeps the edited row's break; the new rows between parts each end in a
    // hard break.
    added.back().hardBreak = edited.hardBreak;
    const auto place = rows.begin() + at.row.sub;
    // The row at `place` is erased, and the parts go in where it stood.
    rows.insert(rows.erase(place), added.begin(), added.end());
    return {{at.row.at, at.row.sub + qint32(parts.size()) - 1}, parts.last().size() - tail.size()};
}

TextPos LogDocument::remove(TextPos from, TextPos to)
{
    if (to < from)
        std::swap(from, to);
    std::vector<EditedRow> rows;
    if (const EditedRegion* first = editedAt(from.row.at))
        rows.assign(first->rows.begin(), first->rows.begin() + from.row.sub);
    // The joined row takes the break of the row the removal ends in.
    rows.push_back({rowText(from.row).left(from.column) + rowText(to.row).mid(to.column), endsWithBreak(to.row)});
    qint64 stop = 0;
    if (const EditedRegion* last = editedAt(to.row.at)) {
        rows.insert(rows.end(), last->rows.begin() + to.row.sub + 1, last->rows.end());
        stop = last->to;
    } else {
        stop = logrows::rowAt(*bytes_, to.row.at).next;
    }
    // Every region from `from.row.at` to `stop` is erased, the one at `from` among them, so a
    // single region stands for the whole span.
    log_.edits.erase(log_.edits.lower_bound(from.row.at), log_.edits.lower_bound(stop));
    log_.edits[from.row.at] = EditedRegion{stop, std::move(rows)};
    return {{from.row.at, from.row.sub}, from.column};
}

TextPos LogDocument::previous(TextPos p) const
{
    if (p.column > 0)
        return {p.row, p.column - 1};
    const std::optional<RowKey> before = previousRow(p.row);
    if (!before)
        return p;
    const qsizetype size = rowText(*before).size();
    // At a join with no line break, this row's end and the next row's start are one place, so the
    // step lands one character before the end.
    return {*before, endsWithBreak(*before) ? size : std::max<qsizetype>(0, size - 1)};
}

TextPos LogDocument::next(TextPos p) const
{
    if (p.column < rowText(p.row).size())
        return {p.row, p.column + 1};
    const std::optional<RowKey> after = nextRow(p.row);
    if (!after)
        return p;
    // After a join with no line break, column 0 of the next row is this row's end, so the step
    // goes on to column 1 unless that row is empty.
    return {*after, endsWithBreak(p.row) ? 0 : std::min<qsizetype>(1, rowText(*after).size())};
}
