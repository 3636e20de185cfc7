/*
 * Reads the job's log for the viewer. The path is built from the job settings, the whole regular
 * file is read as bytes, and those bytes are summarised into a completion flag and a status line.
 * A missing file gets the missing status. A file that reads as empty leaves content, status and
 * completed at their defaults.
 */
#include "results/logviewer_content.h"

#include "job/jobsettings.h"
#include "results/logsummary.h"

#include <QFile>
#include <QFileInfo>

QByteArray ReadWholeFile(const QString& path)
{
    // Opening a FIFO (or a device) could wait for ever for a writer; a log is a regular file.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    // Regular-file and open checks both fail to an empty array, which callers cannot tell apart
    // from an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString LogFilePath(const JobSettings& job)
{
    return job.text(Field::OutputFolder) + QLatin1Char('/') + job.text(Field::ProjectName) + QStringLiteral(".log");
}

LogViewContent loadLogForViewing(const QString& logPath)
{
    LogViewContent view;
    if (!QFileInfo::exists(logPath)) {
        view.status = kLogMissingStatus;
        return view;
    }
    view.content = ReadWholeFile(logPath);
    // Empty content skips summarising, so the status stays an empty string.
    if (view.content.isEmpty())
        return view;
    const std::string_view bytes(view.content.constData(), size_t(view.content.size()));
    const LogSummary summary = summariseLog(bytes);
    view.completed = summary.completed;
    view.status = logStatusLine(summary);
    return view;
}
