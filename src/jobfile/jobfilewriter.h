#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"

// The whole text of the job file for the current job, every line ending in CR LF.
QString BuildJobFileText(const JobSettings& job, const AppInfo& info);

struct SaveOutcome {
    bool ok = false;
    QString error; // for the user: names the file and the reason
};

// Writes "<ProjectName>.ini" in the current working folder, replacing any file of that name; the
// write is atomic, so a failure leaves the old file whole. Refuses a project name that would put the
// file outside the working folder. Asks nothing and shows nothing.
SaveOutcome SaveJobFile(const JobSettings& job, const AppInfo& info);
