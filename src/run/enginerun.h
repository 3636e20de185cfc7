#pragma once
#include <QString>

#include <functional>

class Console;
class QTimer;

// What a run and its completion watch act on: the main window hands these over, so the steps can
// be driven by a test with a fake console and a temporary program folder.
struct EngineRunWiring {
    QString programFolder;
    Console* console = nullptr;
    QTimer* timer = nullptr;        // the watch timer; a run is being watched exactly while it is active
    int firstIntervalMs = 12000;    // from the engine's start to the first look for its lock file
    int pollIntervalMs = 60;        // between later looks while the lock file exists
    std::function<void()> disableJobCommands;
    std::function<void()> enableJobCommands;
};

// The confirmation question of Run, for the program called appTitle.
QString RunQuestion(const QString& appTitle);

// Run after the job file is written and the user has confirmed: the short program folder, the
// engine's command, the job buttons disabled, the watch armed with the first interval, the console
// opened without its Close command, the engine started in it. Run during a run repeats every step;
// the console is reused and the watch starts its first interval afresh.
void StartEngineRun(const EngineRunWiring& wiring, const QString& jobFileName);
