#pragma once
#include <QString>

// Whether this process has a standard output to report on. A window program typed at a Windows
// prompt has none (and the prompt does not wait for it); a .bat file's redirection, a pipe or a
// build server's log give it one. On Linux every program has one.
bool hasStandardOutput();
// A message box for before any Qt application object exists; on Linux, standard error.
void showStartupMessage(const QString& title, const QString& text);

// On Linux, one line on standard error when the locale's character set is not UTF-8: Qt reads file
// names and arguments and writes messages in UTF-8 there whatever the locale, so a terminal in
// that character set would show letters beyond ASCII wrong. Quiet where the locale names UTF-8 but
// the system lacks it (the terminal then reads UTF-8), and on Windows. `program` starts the line.
void warnWhenLocaleIsNotUtf8(const QString& program);
