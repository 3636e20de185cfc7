#pragma once
#include "run/headlessrun.h"

// A run without a window reads the engine's log as View Log does: the same file, the same reading
// (from its end, in the code page the engine of `programFolder` writes), the same summary line and
// the same verdict. Here, where the features are brought together.
RunLogReader logAsViewLogReadsIt(const QString& programFolder);
