// The log viewer's text while the engine writes the log: the log grows under the edited rows.
#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logdocument.h"
#include "logview/core/scan/logscan.h"

void LogDocument::followSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    const qint64 oldSize = log_.source->size();
    log_.source = std::move(source);
    log_.scan = std::move(scan);
    bytes_ = std::make_unique<LogBytes>(log_.source, *log_.scan);
    corrected_.clear();
    correctedFor_ = 0;
    if (log_.edits.empty() || log_.source->size() <= oldSize)
        return;
    // Edited rows that stood for the log's last row go on with what the engine appends to that row.
    auto last = std::prev(log_.edits.end());
    EditedRegion& region = last->second;
    if (region.to <= oldSize)
        return;
    const logrows::Row row = logrows::rowAt(*bytes_, logrows::rowStartAt(*bytes_, oldSize));
    EditedRow& tail = region.rows.back();
    if (row.textEnd > oldSize)
        tail.text += log_.scan->decode(bytes_->span(oldSize, row.textEnd));
    tail.hardBreak = row.hardBreak;
    region.to = row.next;
}
