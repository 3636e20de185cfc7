#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"

class Prompter;
class QWidget;

// The Save command: refuses a project name that cannot name a job file, asks before replacing an
// existing "<ProjectName>.ini" in the working folder, writes it, and reports a failed write.
// Returns true when the file was written.
bool SaveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, Prompter& prompter);
