#pragma once
#include <QString>

class JobSettings;

// The job's log as the engine writes it: "<OutputFolder>/<ProjectName>.log".
QString LogFilePath(const JobSettings& job);

inline const QString kLogMissingStatus = QStringLiteral("Unable to open log file.");
inline const QString kNoLogContentText = QStringLiteral("<unable to read contents of log file>");
