#pragma once
#include <QString>
#include <QStringList>

// How one line of a job file is taken apart.
struct JobFileLine {
    QString key;   // trimmed of spaces, brackets removed, lower-cased; empty without " = "
    QString value; // trimmed of spaces, case kept
};

// The lines of a decoded job file; CR LF, LF and a last line without a line end all count.
QStringList splitJobFileLines(const QString& text);
JobFileLine parseJobFileLine(const QString& line);
