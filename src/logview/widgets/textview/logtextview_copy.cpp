// Copying a selection of the log viewer's text, of any size.
#include "logview/widgets/textview/logtextview.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/document/extract.h"

#include <QApplication>
#include <QClipboard>

namespace {
// Larger selections are read off the window's thread.
constexpr qint64 kCopyAtOnceBytes = 1 << 20;
} // namespace

void LogTextView::copySelection()
{
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (document_.coordinateOf(to.row) - document_.coordinateOf(from.row) < kCopyAtOnceBytes) {
        QApplication::clipboard()->setText(document_.text(from, to));
        return;
    }
    copy_.start(
        this,
        [log = document_.snapshot(), from = from, to = to](const std::atomic<bool>& stop) {
            const LogBytes bytes(log.source, *log.scan);
            return extractLogText(log, bytes, from, to, &stop);
        },
        [this](QString text) {
            QApplication::clipboard()->setText(text);
            Q_EMIT copyFinished();
        });
}
