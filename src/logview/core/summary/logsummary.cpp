#include "logview/core/summary/logsummary.h"
#include "logview/core/summary/timetext.h"


namespace {
const QString kTimeTakenLabel = QStringLiteral("Time Taken: ");
const QString kGap = QStringLiteral("       ");
const QString kUnknownTime = QStringLiteral("Unknown       ");
const QString kCompletedYes = QStringLiteral("Documentation Completed?: Yes");
const QString kCompletedNo = QStringLiteral("Documentation Completed?: No");

std::optional<QString> timeTakenOf(std::string_view content, const CodePage& codePage)
{
    const std::optional<std::string_view> time = findTimeText(content, LogSpaces(codePage));
    if (!time)
        return std::nullopt;
    return decodeText(QByteArrayView(time->data(), qsizetype(time->size())), codePage);
}
} // namespace

LogSummary summariseLog(std::string_view content, const CodePage& codePage)
{
    LogSummary summary;
    summary.completed = content.find(kCompletionPhrase) != std::string_view::npos;
    if (summary.completed)
        summary.timeTaken = timeTakenOf(content, codePage);
    return summary;
}

QString logStatusLine(const LogSummary& summary)
{
    if (!summary.completed)
        return kTimeTakenLabel + kUnknownTime + kCompletedNo;
    if (!summary.timeTaken)
        return kTimeTakenLabel + kUnknownTime + kCompletedYes;
    return kTimeTakenLabel + *summary.timeTaken + kGap + kCompletedYes;
}
