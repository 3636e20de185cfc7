#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfileoutcome.h"
#include "jobfile/settingnames.h"
#include "text/codepage.h"

// The whole text of the job file for the current job, every line ending in CR LF.
QString BuildJobFileText(const JobSettings& job, const AppInfo& info);

// Why this job cannot be saved at all (a project name that cannot name a job file, a value with a
// line break), or an empty text when it can. A setting is named as `names` names it.
QString jobSaveProblem(const JobSettings& job, const SettingNames& names = {});

// The job file's bytes in the code page its engine reads (engineCodePage), or why the job cannot be
// saved: what jobSaveProblem names, or a character the code page cannot hold (jobEncodingProblem).
struct JobFileBytes {
    QByteArray bytes;
    QString problem; // empty when the bytes are the job file
};
JobFileBytes EncodeJobFile(const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                           const SettingNames& names = {});

// Writes the job file `fileName` (relative to the current working folder) in the engine's code page.
// The write is atomic, so a failure leaves the old file whole. Refuses what EncodeJobFile refuses,
// writing nothing. Asks nothing and shows nothing.
JobFileOutcome SaveJobFile(const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                           const QString& fileName, const SettingNames& names = {});
// The same for the project's job file in the working folder (jobFileTarget: the existing job file
// of the project, of its very name or else in another letter case, else "<ProjectName>.ini"), as
// Run saves it.
JobFileOutcome SaveJobFile(const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                           const SettingNames& names = {});
