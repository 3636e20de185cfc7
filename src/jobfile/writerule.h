#pragma once
#include "job/jobsettings.h"

// Whether the job file of `job` holds the line of the setting `info`, as its row's write rule says.
bool isWritten(const JobSettings& job, const FieldInfo& info);
