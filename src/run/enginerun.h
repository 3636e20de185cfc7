#pragma once
#include <QString>

#include <functional>

class CompletionWatch;
class Console;

// What a run acts on: the main window hands these over, so the steps can be driven by a test with
// a fake console and a temporary program folder. The watch brings the job buttons back itself.
struct EngineRunWiring {
    QString programFolder;
    Console* console = nullptr;
    CompletionWatch* watch = nullptr;
    std::function<void()> disableJobCommands;
};

// The confirmation question of Run, for the program called appTitle.
QString RunQuestion(const QString& appTitle);

// Run after the job file is written and the user has confirmed: the short program folder, the
// engine's command, the job buttons disabled, the watch armed with the first interval, the console
// opened without its Close command, the engine started in it. Run during a run repeats every step;
// the console is reused and the watch starts its first interval afresh.
void StartEngineRun(const EngineRunWiring& wiring, const QString& jobFileName);
