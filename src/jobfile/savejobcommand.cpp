#include "jobfile/savejobcommand.h"

#include "jobfile/jobfilename.h"
#include "jobfile/jobfilewriter.h"
#include "platform/prompter.h"

#include <QDir>

bool saveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                    Prompter& prompter)
{
    if (const QString problem = EncodeJobFile(job, info, codePage).problem; !problem.isEmpty()) {
        prompter.showError(parent, info.AppTitle, problem);
        return false;
    }
    // The question names the file that would be replaced, in its own letter case.
    const QString existing = existingJobFile(QDir::currentPath(), job.text(Field::ProjectName));
    if (!existing.isEmpty()) {
        const QString question = QStringLiteral("Overwrite existing configuration settings file ") + existing
                                 + QStringLiteral(" for this project?");
        if (!prompter.askOkCancel(parent, info.AppTitle, question))
            return false;
    }
    const JobFileOutcome outcome = SaveJobFile(job, info, codePage);
    if (!outcome.ok)
        prompter.showError(parent, info.AppTitle, outcome.error);
    return outcome.ok;
}
