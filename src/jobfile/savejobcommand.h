#pragma once
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "text/codepage.h"

class Prompter;
class QWidget;

// The Save command: refuses a job that cannot be saved (its name cannot name a job file, a value
// holds a line break, or a character that the engine's code page cannot hold) before asking
// anything, asks before replacing an existing "<ProjectName>.ini" in the working folder whatever its
// letter case, writes it in `codePage`, and reports a failed write.
// Returns true when the file was written.
bool saveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                    Prompter& prompter);
