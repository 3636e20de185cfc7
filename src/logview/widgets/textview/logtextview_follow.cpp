// The text box while the engine writes the log: the new text comes in below what is shown.
#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logplaces.h"
#include "logview/core/scan/logscan.h"
#include "logview/widgets/textview/logtextview.h"

#include <QAccessible>
#include <QTimer>

namespace {
// A screen reader is told of new text at most this often, and of its last characters at most.
constexpr int kAnnounceMs = 250;
constexpr qint64 kAnnouncedCharacters = 4096;
} // namespace

// Where a place in the log's own rows lies in its bytes; nothing for a place in the edited rows.
std::optional<qint64> LogTextView::byteOf(const LogBytes& bytes, TextPos pos) const
{
    if (document_.snapshot().edits.count(pos.row.at) != 0)
        return std::nullopt;
    return byteOfPlace(bytes, pos);
}

void LogTextView::followSource(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan)
{
    const bool atEnd = top_ >= lastTop_;
    const LogSnapshot before = document_.snapshot();
    const qint64 countBefore = QAccessible::isActive() ? document_.characterCount() : 0;
    // The caret and the selection are kept by their bytes: the verdict on the encoding may change,
    // and a long last line may be cut into rows where it was not.
    const std::optional<qint64> cursor = byteOf(document_.bytes(), cursor_);
    const std::optional<qint64> anchor = byteOf(document_.bytes(), anchor_);
    document_.followSource(std::move(source), std::move(scan));
    if (cursor)
        cursor_ = placeOfByte(document_.bytes(), *cursor);
    if (anchor)
        anchor_ = placeOfByte(document_.bytes(), *anchor);
    if (find_.running())
        grewDuringFind_ = true;
    top_ = document_.validRow(top_);
    updateScrollRange();
    setTop(atEnd ? lastTop_ : top_);
    if (QAccessible::isActive() && announceFrom_ < 0) {
        announceFrom_ = countBefore;
        if (!announce_) {
            announce_ = new QTimer(this);
            announce_->setSingleShot(true);
            connect(announce_, &QTimer::timeout, this, &LogTextView::announceInserted);
        }
        announce_->start(kAnnounceMs);
    }
}

// Tells a screen reader of the text that came since the last telling, a few times a second at most.
void LogTextView::announceInserted()
{
    const qint64 count = document_.characterCount();
    const qint64 from = std::max(announceFrom_, count - kAnnouncedCharacters);
    announceFrom_ = -1;
    if (from >= count)
        return;
    QAccessibleTextInsertEvent inserted(this, int(std::min<qint64>(from, INT_MAX)),
                                        document_.text(document_.positionOfOffset(from), document_.end()));
    QAccessible::updateAccessibility(&inserted);
}
