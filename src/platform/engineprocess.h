#pragma once
#include "platform/console.h"

class QProcess;

// The engine's process set up as Run starts it: the program and its arguments as the command gives
// them, the current working folder, no input. Returns why the engine cannot be started, or an empty
// text when it can. The run's console starts the process so set up detached; a run from the
// command line starts it attached and waits for it.
QString SetUpEngineProcess(QProcess& engine, const EngineCommand& command);

// For a run that waits for the engine: the engine and every process it starts form a group of
// their own, which EndEngineGroup ends as a whole. Where the system offers it, the engine is also
// ended when this process dies without ending it. Call before the process is started.
void MakeEngineGroupLeader(QProcess& engine);

// Ends the engine and whatever it started: asks them to stop, gives them graceMs to do so, and then
// forces them. Returns once the engine's process has ended.
void EndEngineGroup(QProcess& engine, int graceMs);
