#pragma once
#include <QString>

#include <functional>

// How a message that refuses a job names one of its settings, given its job-file key ("InputFolder",
// "DSN"). The command line names a setting as the job file does, by its key; the window names it as
// the window shows it, by its control's caption ("Input Folders", "Connection String").
struct SettingNames {
    std::function<QString(const QString& key)> of = [](const QString& key) { return key; };
};
