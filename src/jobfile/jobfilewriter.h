#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"

// The whole text of the job file for the current job, every line ending in CR LF.
QString BuildJobFileText(const JobSettings& job, const AppInfo& info);

struct SaveOutcome {
    bool ok = false;
    QString error;    // for the user: names the file or the setting, and the reason
    QString fileName; // the file written, relative to the working folder
};

// Why this job cannot be saved at all (a project name that cannot name a job file, a value with a
// line break), or an empty text when it can.
QString jobSaveProblem(const JobSettings& job);

// Writes the job file in the current working folder: the existing job file of the project whatever
// its letter case, else "<ProjectName>.ini". The write is atomic, so a failure leaves the old file
// whole. Refuses what jobSaveProblem names, writing nothing. Asks nothing and shows nothing.
SaveOutcome SaveJobFile(const JobSettings& job, const AppInfo& info);
