#pragma once
#include <QString>

// Whether this process has a standard output to report on. A window program typed at a Windows
// prompt has none (and the prompt does not wait for it); a .bat file's redirection, a pipe or a
// build server's log give it one. On Linux every program has one.
bool hasStandardOutput();
// A message box for before any Qt application object exists; on Linux, standard error.
void showStartupMessage(const QString& title, const QString& text);
