// Find in the log viewer's text box.
#include "logview/widgets/textview/logtextview.h"

#include "logview/core/bytes/logsource.h"
#include "logview/core/find/logfind.h"

void LogTextView::find(const QString& text, bool matchCase, bool backwards)
{
    // Letters fold as the user's language folds them (the box's locale is the system's).
    FindRequest request{text, matchCase, backwards, backwards ? std::min(anchor_, cursor_) : cursor_,
                        caseFoldingOf(locale())};
    find_.start(
        this,
        [log = document_.snapshot(), request = std::move(request)](const std::atomic<bool>& stop) {
            return findInLog(log, request, stop);
        },
        [this](FindResult result) {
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
