#pragma once
#include <QString>

// How reading or writing a job file went.
struct JobFileOutcome {
    bool ok = false;
    QString error;    // for the user: names the file or the setting, and the reason
    QString fileName; // the file written, relative to the working folder (saving only)
};
