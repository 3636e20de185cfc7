#pragma once
#include <QString>
#include <QStringView>

// Every setting of a job file stands on one line, so no value may hold a line break: CR and LF, and
// the other characters that text tools take for the end of a line (VT, FF, NEL, LS, PS).
bool isLineBreak(QChar c);
bool containsLineBreak(QStringView text);
// `text` with every line break dropped: "C:\work\r\n" becomes "C:\work".
QString withoutLineBreaks(QStringView text);
// `text` for a message: each line break shown as "↵", so the message names the text as it is.
QString withVisibleLineBreaks(QStringView text);

// A text's line breaks as the log viewer knows them: each CR LF and each lone CR made one LF ("\n"),
// appended to `out` in one pass. The Latin-1 form takes bytes as they are, for ASCII read straight
// from a log.
void appendWithPlainLineBreaks(QString& out, QStringView text);
void appendWithPlainLineBreaks(QString& out, QLatin1StringView text);
QString withPlainLineBreaks(QStringView text);
