#include "logview/core/document/logdocument.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/extract.h"
#include "logview/core/scan/logscan.h"

#include <algorithm>

LogDocument::LogDocument()
{
    setBytes({});
}

LogDocument::~LogDocument() = default;

void LogDocument::setSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    log_.source = std::move(source);
    log_.scan = std::move(scan);
    bytes_ = std::make_unique<LogBytes>(log_.source, *log_.scan);
    log_.edits.clear();
}

void LogDocument::setBytes(QByteArray bytes, const LogEncoding& codePage)
{
    auto source = std::make_shared<LogSource>(std::move(bytes));
    auto scan = std::make_shared<LogScan>(source, codePage, false);
    setSource(std::move(source), std::move(scan));
}

void LogDocument::setText(const QString& text)
{
    setBytes({});
    log_.edits[0] = EditedRegion{1, {EditedRow{QString(), false}}};
    insert({}, text);
}

const LogBytes& LogDocument::bytes() const
{
    return *bytes_;
}

QString LogDocument::decodeRow(const logrows::Row& row) const
{
    return log_.scan->decode(bytes_->span(row.start, row.textEnd));
}

const EditedRegion* LogDocument::editedAt(qint64 from) const
{
    const auto it = log_.edits.find(from);
    return it == log_.edits.end() ? nullptr : &it->second;
}

const EditedRegion* LogDocument::editedHolding(qint64 byte, qint64* from) const
{
    auto it = log_.edits.upper_bound(byte);
    if (it == log_.edits.begin())
        return nullptr;
    --it;
    if (byte >= it->second.to)
        return nullptr;
    *from = it->first;
    return &it->second;
}

RowKey LogDocument::validRow(RowKey row) const
{
    qint64 from = 0;
    if (const EditedRegion* region = editedHolding(row.at, &from)) {
        const qint32 last = qint32(region->rows.size()) - 1;
        return {from, from == row.at ? std::min(row.sub, last) : last};
    }
    if (row.at > log_.source->size())
        return lastRow();
    return rowHoldingByte(row.at);
}

RowKey LogDocument::rowHoldingByte(qint64 at) const
{
    return {logrows::rowStartAt(*bytes_, at), 0};
}

RowKey LogDocument::lastRow() const
{
    const qint64 start = logrows::rowStartAt(*bytes_, log_.source->size());
    qint64 from = 0;
    if (const EditedRegion* region = editedHolding(start, &from))
        return {from, qint32(region->rows.size() - 1)};
    return {start, 0};
}

std::optional<RowKey> LogDocument::nextRow(RowKey row) const
{
    qint64 next = 0;
    if (const EditedRegion* region = editedAt(row.at)) {
        if (size_t(row.sub) + 1 < region->rows.size())
            return RowKey{row.at, row.sub + 1};
        next = region->to;
    } else {
        next = logrows::rowAt(*bytes_, row.at).next;
    }
    if (next > log_.source->size())
        return std::nullopt;
    return RowKey{next, 0};
}

std::optional<RowKey> LogDocument::previousRow(RowKey row) const
{
    if (row.sub > 0)
        return RowKey{row.at, row.sub - 1};
    if (row.at == 0)
        return std::nullopt;
    const qint64 start = logrows::rowStartAt(*bytes_, row.at - 1);
    qint64 from = 0;
    if (const EditedRegion* region = editedHolding(start, &from))
        return RowKey{from, qint32(region->rows.size() - 1)};
    return RowKey{start, 0};
}

QString LogDocument::rowText(RowKey row) const
{
    if (const EditedRegion* region = editedAt(row.at))
        return region->rows[size_t(row.sub)].text;
    return decodeRow(logrows::rowAt(*bytes_, row.at));
}

bool LogDocument::endsWithBreak(RowKey row) const
{
    if (const EditedRegion* region = editedAt(row.at))
        return region->rows[size_t(row.sub)].hardBreak;
    return logrows::rowAt(*bytes_, row.at).hardBreak;
}

TextPos LogDocument::end() const
{
    const RowKey last = lastRow();
    return {last, rowText(last).size()};
}

QString LogDocument::text(TextPos from, TextPos to) const
{
    return extractLogText(log_, *bytes_, from, to);
}

QString LogDocument::toPlainText() const
{
    return text({}, end());
}
