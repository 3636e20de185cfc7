#pragma once
#include "job/jobsettings.h"

#include <QStringList>

// A job's settings as "Key=value" texts, for comparing jobs in tests: flags as "yes"/"no", choices
// by their word, folder lists joined with ";", and "Databases=" entries as "name,type,connection"
// joined with " || ".
QString describeSetting(const JobSettings& job, const QString& key);
QStringList describeJob(const JobSettings& job);
