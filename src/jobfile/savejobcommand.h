#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"

class Prompter;
class QWidget;

// The Save command: refuses a job that cannot be saved (its name cannot name a job file, or a value
// holds a line break), asks before replacing an existing "<ProjectName>.ini" in the working folder
// whatever its letter case, writes it, and reports a failed write.
// Returns true when the file was written.
bool saveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, Prompter& prompter);
