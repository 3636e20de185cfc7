#include "jobfile/jobfilename.h"

QString jobFileNameFor(const QString& projectName)
{
    return projectName + QStringLiteral(".ini");
}

QString jobFileNameProblem(const QString& projectName)
{
    const bool hasSeparator = projectName.contains(QLatin1Char('/')) || projectName.contains(QLatin1Char('\\'));
    const bool isFolderAlias = projectName == QLatin1String(".") || projectName == QLatin1String("..");
    if (!hasSeparator && !isFolderAlias)
        return {};
    return QStringLiteral("The project name \"%1\" cannot be used for a job file: a project name must not "
                          "contain \"/\" or \"\\\" and must not be \".\" or \"..\", since the job file "
                          "would then be written outside the working folder.")
        .arg(projectName);
}
