// Run: the main window hands its console, completion watch and job buttons to the run code in
// src/run. The watch brings the buttons back itself (see connectCommands).
#include "app/mainform.h"

#include "app/windowsettingnames.h"
#include "jobfile/jobfilewriter.h"
#include "platform/prompter.h"
#include "run/enginecodepage.h"
#include "run/enginerun.h"

namespace {
EngineRunWiring runWiring(MainForm& form)
{
    const Services& services = form.services();
    EngineRunWiring wiring;
    wiring.programFolder = services.programFolder;
    wiring.console = services.console;
    wiring.watch = &form.completionWatch();
    wiring.disableJobCommands = [&form] { form.DisableJobCommands(); };
    return wiring;
}
} // namespace

void MainForm::RunJob()
{
    // Run always writes the job file first, without asking; a file that cannot be written (or a
    // name that cannot name one) stops the run before anything is started.
    const JobFileOutcome saved =
        SaveJobFile(job_, appInfo_, engineCodePage(services_.programFolder), windowSettingNames(this));
    if (!saved.ok) {
        services_.prompter->showError(this, appInfo_.AppTitle, saved.error);
        return;
    }
    if (!services_.prompter->askOkCancel(this, appInfo_.AppTitle, RunQuestion(appInfo_.AppTitle)))
        return;
    // The engine reads the file just written, which keeps the letter case of an existing job file.
    StartEngineRun(runWiring(*this), saved.fileName);
}
