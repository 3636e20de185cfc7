#pragma once
#include <QByteArray>
#include <QString>

class JobSettings;

// The whole content of a text file as its 8-bit bytes; empty when the file cannot be opened or
// read, or is no regular file (a folder, a FIFO, a device). Never creates the file.
QByteArray ReadWholeFile(const QString& path);

// What the log viewer shows when it opens: the log's bytes (empty when there is nothing to show)
// and the status line.
struct LogViewContent {
    QByteArray content;
    QString status;
    bool completed = false; // the log holds the completion phrase
};

// The job's log as the engine writes it: "<OutputFolder>/<ProjectName>.log".
QString LogFilePath(const JobSettings& job);

inline const QString kLogMissingStatus = QStringLiteral("Unable to open log file.");
inline const QString kNoLogContentText = QStringLiteral("<unable to read contents of log file>");

LogViewContent loadLogForViewing(const QString& logPath);
