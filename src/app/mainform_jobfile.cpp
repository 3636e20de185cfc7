// Load and Save: the job file commands of the main window.
#include "app/mainform.h"

#include "app/windowsettingnames.h"
#include "jobfile/widgets/loadjobdialog.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/savejobcommand.h"
#include "platform/prompter.h"
#include "run/enginecodepage.h"

void MainForm::LoadJob()
{
    // Starts as a success, so closing the dialog without choosing a file shows no error.
    JobFileOutcome outcome{true, {}, {}};
    LoadJobDialog dialog(services_.programFolder, [this, &outcome](const QString& path) {
        // The file is read into a freshly reset job, which also stops the completion watch. The
        // controls are refreshed whether or not the load succeeded.
        ResetJob();
        outcome = LoadJobFile(job_, path, services_.programFolder, engineCodePage(services_.programFolder));
        RefreshControls();
    }, this);
    dialog.exec();
    // Any error is shown only after the dialog has closed.
    if (!outcome.ok)
        services_.prompter->showError(this, appInfo_.AppTitle, outcome.error);
}

void MainForm::SaveJob()
{
    saveJobCommand(this, job_, appInfo_, engineCodePage(services_.programFolder), *services_.prompter,
                   windowSettingNames(this));
}
