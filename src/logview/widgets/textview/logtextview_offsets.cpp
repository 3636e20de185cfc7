// Telling assistive tools that the log viewer's text changed, and copying a selection of any size.
#include "logview/widgets/textview/logtextview.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/document/extract.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>

namespace {
// Larger selections are read off the window's thread.
constexpr qint64 kCopyAtOnceBytes = 1 << 20;
} // namespace

// Sends a general TextUpdated notice, only while a reader is active; replaceSelection follows it
// with a detailed update.
void LogTextView::textChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&changed);
    }
}

void LogTextView::copySelection()
{
    const auto [from, to] = std::minmax(anchor_, cursor_);
    // Size is measured as the coordinate distance between the start of the first row and the start
    // of the last row, against 1 << 20 = 1048576. Below that the text is read and set right away.
    if (document_.coordinateOf(to.row) - document_.coordinateOf(from.row) < kCopyAtOnceBytes) {
        QApplication::clipboard()->setText(document_.text(from, to));
        return;
    }
    // Holds the document's source and scan through shared pointers and its edits by value, so the
    // extraction reads the log as it stood when the copy began.
    struct Snapshot {
        std::shared_ptr<LogSource> source;
        std::shared_ptr<LogScan> scan;
        EditedRegions edits;
    };
    Snapshot snapshot{document_.source(), document_.scan(), document_.edits()};
    Q_EMIT copyStarted();
    // The first function gets a stop flag, which it passes on to extractLogText. The second takes
    // the extracted text, puts it on the clipboard and emits copyFinished, which pairs with the
    // copyStarted above.
    copy_.start(
        this,
        [snapshot = std::move(snapshot), from = from, to = to](const std::atomic<bool>& stop) {
            const LogBytes bytes(snapshot.source, *snapshot.scan);
            return extractLogText({bytes, *snapshot.source, *snapshot.scan, snapshot.edits}, from, to, &stop);
        },
        [this](QString text) {
            QApplication::clipboard()->setText(text);
            Q_EMIT copyFinished();
        });
}
