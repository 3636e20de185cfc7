/*
 * Joins the output folder and project name into the engine's log path.
 */
#include "run/logfilepath.h"

#include "job/jobsettings.h"

QString LogFilePath(const JobSettings& job)
{
    return job.text(Field::OutputFolder) + QLatin1Char('/') + job.text(Field::ProjectName) + QStringLiteral(".log");
}
