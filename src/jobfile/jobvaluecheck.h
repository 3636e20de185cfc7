#pragma once
#include "job/jobsettings.h"
#include "jobfile/settingnames.h"

// Why the job cannot be written as a job file because one of the values it would write holds a line
// break (which would end that setting's line early and could make the rest read as another setting),
// or an empty text when every value fits on its line. Names the first such setting. Text values
// normally come from single-line boxes that drop line breaks; folders picked or read from a file,
// and the databases, are checked here as the writer's last guard. `names` says how the setting is named.
QString jobLineBreakProblem(const JobSettings& job, const SettingNames& names = {});
