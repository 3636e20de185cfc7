#include "jobfile/savejobcommand.h"

#include "jobfile/jobfilename.h"
#include "jobfile/jobfilewriter.h"
#include "platform/prompter.h"

#include <QDir>
#include <QFileInfo>

bool SaveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, Prompter& prompter)
{
    const QString name = job.text(Field::ProjectName);
    if (const QString problem = jobFileNameProblem(name); !problem.isEmpty()) {
        prompter.showError(parent, info.AppTitle, problem);
        return false;
    }
    const QString fileName = jobFileNameFor(name);
    if (QFileInfo::exists(QDir::current().absoluteFilePath(fileName))) {
        const QString question = QStringLiteral("Overwrite existing configuration settings file ") + fileName
                                 + QStringLiteral(" for this project?");
        if (!prompter.askOkCancel(parent, info.AppTitle, question))
            return false;
    }
    const SaveOutcome outcome = SaveJobFile(job, info);
    if (!outcome.ok)
        prompter.showError(parent, info.AppTitle, outcome.error);
    return outcome.ok;
}
