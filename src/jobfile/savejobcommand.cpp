#include "jobfile/savejobcommand.h"

#include "jobfile/jobfilename.h"
#include "jobfile/jobfilewriter.h"
#include "platform/prompter.h"

#include <QDir>

bool saveJobCommand(QWidget* parent, const JobSettings& job, const AppInfo& info, const CodePage& codePage,
                    Prompter& prompter, const SettingNames& names)
{
    if (const QString problem = EncodeJobFile(job, info, codePage, names).problem; !problem.isEmpty()) {
        prompter.showError(parent, info.AppTitle, problem);
        return false;
    }
    // Looked for once: the question names the file that would be replaced, in its own letter case,
    // and that very file is written.
    const JobFileTarget target = jobFileTarget(QDir::currentPath(), job.text(Field::ProjectName));
    if (target.exists) {
        const QString question = QStringLiteral("Overwrite existing configuration settings file ") + target.fileName
                                 + QStringLiteral(" for this project?");
        if (!prompter.askOkCancel(parent, info.AppTitle, question))
            return false;
    }
    const JobFileOutcome outcome = SaveJobFile(job, info, codePage, target.fileName, names);
    if (!outcome.ok)
        prompter.showError(parent, info.AppTitle, outcome.error);
    return outcome.ok;
}
