#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfileoutcome.h"

// The whole text of the job file for the current job, every line ending in CR LF.
QString BuildJobFileText(const JobSettings& job, const AppInfo& info);

// Why this job cannot be saved at all (a project name that cannot name a job file, a value with a
// line break), or an empty text when it can.
QString jobSaveProblem(const JobSettings& job);

// Writes the job file `fileName` (relative to the current working folder). The write is atomic, so
// a failure leaves the old file whole. Refuses what jobSaveProblem names, writing nothing. Asks
// nothing and shows nothing.
JobFileOutcome SaveJobFile(const JobSettings& job, const AppInfo& info, const QString& fileName);
// The same for the project's job file in the working folder (jobFileTarget), as Run saves it.
JobFileOutcome SaveJobFile(const JobSettings& job, const AppInfo& info);
