/*
 * Builds the status line's summary from the log's raw bytes: summariseLog looks for the completion
 * phrase byte for byte, and only when it is there seeks the time text, judging white space by the
 * log's encoding through LogSpaces, then decodes just that text. logStatusLine turns the result
 * into one of three fixed lines.
 */
#include "logview/core/summary/logsummary.h"
#include "logview/core/summary/timetext.h"

namespace {
const QString kTimeTakenLabel = QStringLiteral("Time Taken: ");
const QString kGap = QStringLiteral("       ");
const QString kUnknownTime = QStringLiteral("Unknown       ");
const QString kCompletedYes = QStringLiteral("Documentation Completed?: Yes");
const QString kCompletedNo = QStringLiteral("Documentation Completed?: No");

std::optional<QString> timeTakenOf(std::string_view content, const LogEncoding& reading)
{
    const std::optional<std::string_view> time = findTimeText(content, LogSpaces(reading));
    if (!time)
        return std::nullopt;
    return summaryTimeText(QByteArrayView(time->data(), qsizetype(time->size())), reading);
}
} // namespace

LogSummary summariseLog(std::string_view content, const LogEncoding& reading)
{
    LogSummary summary;
    summary.completed = content.find(kCompletionPhrase) != std::string_view::npos;
    // A log without the phrase gets no time, so logStatusLine shows Unknown and No for it.
    if (summary.completed)
        summary.timeTaken = timeTakenOf(content, reading);
    return summary;
}

QString summaryTimeText(QByteArrayView bytes, const LogEncoding& reading)
{
    // A character set not read by table is decoded through its code page instead of decodeLog.
    if (!reading.isUtf8() && !reading.table().readsByTable())
        return decodeCodePage(bytes, reading.table().codePage());
    return decodeLog(bytes, reading);
}

QString logStatusLine(const LogSummary& summary)
{
    if (!summary.completed)
        return kTimeTakenLabel + kUnknownTime + kCompletedNo;
    if (!summary.timeTaken)
        return kTimeTakenLabel + kUnknownTime + kCompletedYes;
    return kTimeTakenLabel + *summary.timeTaken + kGap + kCompletedYes;
}
