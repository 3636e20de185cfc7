// Find in the log viewer's text box.
#include "logview/widgets/textview/logtextview.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/find/logfind.h"

namespace {
// A Find that went round the end while the log grew looks again, as often as this.
constexpr int kFindRetries = 3;
} // namespace

void LogTextView::find(const QString& text, bool matchCase, bool backwards)
{
    // Letters fold as the user's language folds them (the box's locale is the system's).
    startFind(FindRequest{text, matchCase, backwards, backwards ? std::min(anchor_, cursor_) : cursor_,
                          caseFoldingOf(locale())},
              kFindRetries);
}

void LogTextView::startFind(const FindRequest& request, int retries)
{
    grewDuringFind_ = false;
    find_.start(
        this,
        [log = document_.snapshot(), request](const std::atomic<bool>& stop) { return findInLog(log, request, stop); },
        [this, request, retries](FindResult result) {
            // Text that came while it looked lies where it did not look, or reads anew: what it
            // found, or that it went round, may no longer hold.
            if (grewDuringFind_ && retries > 0 && (!result.found || result.wrapped)) {
                FindRequest again = request;
                again.from = request.backwards ? std::min(anchor_, cursor_) : cursor_;
                return startFind(again, retries - 1);
            }
            if (result.found)
                selectAndReveal(result.start, result.end);
            if (document_.source()->changed() && !std::exchange(changeReported_, true))
                Q_EMIT sourceChanged();
            Q_EMIT findFinished(result.found, result.wrapped);
        });
}

void LogTextView::selectAndReveal(TextPos anchor, TextPos cursor)
{
    const RowKey lastInSight = stepRows(top_, pageRows() - 1);
    if (anchor.row < top_ || anchor.row > lastInSight)
        setTop(stepRows(anchor.row, -pageRows() / 3));
    select(anchor, cursor);
}
