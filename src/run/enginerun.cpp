/*
 * Holds the text of Run's confirmation question and the steps that start the engine in the console
 * for a confirmed job.
 */
#include "run/enginerun.h"

#include "platform/console.h"
#include "run/completionwatch.h"
#include "run/enginecodepage.h"
#include "run/enginecommand.h"

QString RunQuestion(const QString& appTitle)
{
    return QStringLiteral("Run ") + appTitle + QStringLiteral(" with these options?\r\n")
           + QStringLiteral("Note that existing files in the Reports folder for this project may be overwritten!");
}

void StartEngineRun(const EngineRunWiring& wiring, const QString& jobFileName)
{
    const QString shortFolder = wiring.console->shortFolderPath(wiring.programFolder);
    EngineCommand command = buildEngineCommand(shortFolder, jobFileName);
    // The console's output page is worked out from the program folder on each run, so a newly
    // placed or changed engine is taken into account.
    command.outputCodePage = engineConsoleCodePage(wiring.programFolder);
    // The buttons go and the watch is armed before anything is started, so nothing can slip in.
    wiring.disableJobCommands();
    wiring.watch->start();
    // The console is allocated before its Close command is removed and before the engine is
    // started in it.
    wiring.console->allocate();
    wiring.console->removeCloseCommand();
    wiring.console->startEngine(command);
}
