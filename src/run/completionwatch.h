#pragma once
#include "run/enginerun.h"

// The engine's lock file in the program folder, present while the engine works.
inline constexpr char kEngineLockFileName[] = "Varnel.lok";

QString EngineLockFilePath(const QString& programFolder);

// One tick of the completion watch. While the lock file exists the watch looks again after the
// poll interval; once it is gone the run is over whatever the engine is doing: the job buttons
// come back, the timer stops with its first interval restored, and the console is released.
// Returns true when this tick ended the run.
bool CompletionWatchTick(const EngineRunWiring& wiring);
