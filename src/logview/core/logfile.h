#pragma once
#include <QString>

// What shows of a log that is missing, and of one that cannot be read or is empty.
inline const QString kLogMissingStatus = QStringLiteral("Unable to open log file.");
inline const QString kNoLogContentText = QStringLiteral("<unable to read contents of log file>");
