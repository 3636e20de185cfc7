#include "run/logsummary.h"

#include "platform/ansitext.h"
#include "platform/regex.h"

namespace {
const QString kTimeTakenLabel = QStringLiteral("Time Taken: ");
const QString kGap = QStringLiteral("       ");
const QString kUnknownTime = QStringLiteral("Unknown       ");
const QString kCompletedYes = QStringLiteral("Documentation Completed?: Yes");
const QString kCompletedNo = QStringLiteral("Documentation Completed?: No");

// The pattern spans the whole log whenever it fits, so what comes back is the group alone. Its
// leading run takes any character, so a fit from any position is also a fit from the first one:
// trying the first position alone gives the same answer in one pass.
std::optional<QString> timeTakenOf(std::string_view content)
{
    const std::optional<QByteArray> time =
        RegexReplaceMatchedBytes(content, "$1", kTimeTakenPattern, true, true, true);
    if (!time)
        return std::nullopt;
    return decodeAnsiText(*time);
}
} // namespace

LogSummary summariseLog(std::string_view content)
{
    LogSummary summary;
    summary.completed = content.find(kCompletionPhrase) != std::string_view::npos;
    if (summary.completed)
        summary.timeTaken = timeTakenOf(content);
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
