#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/settingnames.h"
#include "text/codepage.h"

class Prompter;
class QWidget;

// The Save command: refuses a job that cannot be saved (its name cannot name a job file, a value
// holds a line break, or a character that the engine's code page cannot hold; a setting named as
// `names` names it) before asking anything, asks before replacing an existing job file of the
// project in the working folder (jobFileTarget), writes it in `codePage`, and reports a failed
// write. Returns true when the file was written.
bool saveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                    Prompter& prompter, const SettingNames& names = {});
