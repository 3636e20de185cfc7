#pragma once
#include "job/jobsettings.h"
#include "jobfile/jobfileoutcome.h"
#include "text/codepage.h"

#include <QByteArray>
#include <QString>

// Reads a job file into `job`: every setting the file names, the input and component folders and
// the databases; a setting the file does not name keeps its value. Relative folders are resolved
// against `programFolder`. A text setting is read as its one-line box holds it (textSettingValue),
// so that a job read, written and read again comes back the same; a folder list or a database that
// still holds a line break is left for Save to refuse. The file is read as UTF-8 when it is valid
// UTF-8 (written by hand on Linux), otherwise in `codePage`, the code page its engine reads
// (decodeText). The whole file is read before anything changes, so a file that cannot be read
// leaves `job` untouched; the error names the file by its absolute path. Shows nothing; the caller
// reports a failure.
JobFileOutcome LoadJobFile(JobSettings& job, const QString& path, const QString& programFolder,
                           const CodePage& codePage);

// The same reading on a job file's bytes already in memory: every line is applied as LoadJobFile
// applies it. Used by LoadJobFile and by the fuzzer, which has no file to read.
void ApplyJobFileBytes(JobSettings& job, const QByteArray& bytes, const QString& programFolder,
                       const CodePage& codePage);
