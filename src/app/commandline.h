#pragma once
#include <QStringList>
#include <optional>

// The command line for scripts: returns the exit status when the arguments asked for something
// that needs no window (--run, --print-job, --help, --version), or nothing when the window should open.
// Runs without a display.
std::optional<int> runCommandLine(const QStringList& arguments, const QString& programFolder);
