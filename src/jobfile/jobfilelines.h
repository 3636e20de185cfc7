#pragma once
#include <QString>
#include <QStringList>

// How one line of a job file is taken apart.
struct JobFileLine {
    QString key;   // trimmed of spaces, brackets removed, lower-cased; empty without " = "
    QString value; // trimmed of spaces, case kept
};

// The lines of a decoded job file. A line ends at LF, and every CR just before it belongs to the
// line's end: CR LF, LF, the CR CR LF of a file that went twice through a CR LF conversion, and a
// last line without a line end all count the same.
QStringList splitJobFileLines(const QString& text);
JobFileLine parseJobFileLine(const QString& line);

// A text setting's value as its one-line box in the window holds it, and so as Save writes it back:
// its line breaks dropped first, then its spaces trimmed. In the other order a space before a stray
// CR would survive the trim, and the next Load, which finds no CR to drop, would trim it: a value
// that changes between two Loads with nothing edited.
QString textSettingValue(const QString& value);
