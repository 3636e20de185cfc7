#pragma once
#include "job/jobsettings.h"
#include "jobfile/jobfileoutcome.h"

#include <QByteArray>
#include <QString>

// Reads a job file into `job`: every setting the file names, the input and component folders and
// the databases; a setting the file does not name keeps its value. Relative folders are resolved
// against `programFolder`. The whole file is read before anything changes, so a file that cannot be
// read leaves `job` untouched. Shows nothing; the caller reports a failure.
JobFileOutcome LoadJobFile(JobSettings& job, const QString& path, const QString& programFolder);

// The same reading on a job file's bytes already in memory: every line is applied as LoadJobFile
// applies it. Used by LoadJobFile and by the fuzzer, which has no file to read.
void ApplyJobFileBytes(JobSettings& job, const QByteArray& bytes, const QString& programFolder);
