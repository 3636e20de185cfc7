/*
 * Turns a project name into its job file's name and decides which file in a folder holds a project
 * when names differ only in letter case. existingJobFile scans the folder once. An exact name ends
 * the scan; otherwise preferredJobFile picks among the case variants. jobFileTarget turns that
 * result into the name to write and whether a file will be replaced.
 */
#include "jobfile/jobfilename.h"

#include "jobfile/windowsfilename.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString jobFileNameFor(const QString& projectName)
{
    return projectName + QStringLiteral(".ini");
}

QString jobFileNameProblem(const QString& projectName)
{
    const QString problem = windowsFileNameProblem(jobFileNameFor(projectName));
    if (problem.isEmpty())
        return {};
    const QString refusal =
        QStringLiteral("The project name \"%1\" cannot be used for a job file: %2.").arg(projectName, problem);
#ifdef Q_OS_WIN
    return refusal;
#else
    // Where the system itself would take the name, the user is told why it is refused all the same.
    return refusal + QStringLiteral(" The engine is a Windows program, so the job file's name must be one that "
                                    "Windows can use.");
#endif
}

QString missingProjectNameProblem(const QString& projectName, const QString& jobFilePath)
{
    if (!projectName.isEmpty())
        return {};
    return QStringLiteral("The job file \"%1\" holds no project name, and a job is saved and run under its name: "
                          "it needs a line such as \"[ProjectName] = Shop\".")
        .arg(QDir::toNativeSeparators(QFileInfo(jobFilePath).absoluteFilePath()));
}

bool sameJobFileName(const QString& a, const QString& b)
{
    // QString::toLower lowers the whole text, so "Shop.INI" and "shop.ini" compare equal.
    return a.toLower() == b.toLower();
}

bool preferredJobFile(const QFileInfo& candidate, const QFileInfo& current)
{
    const QDateTime a = candidate.lastModified();
    const QDateTime b = current.lastModified();
    // A later modification time wins. On equal times the name that sorts first wins (QString
    // compares UTF-16 code units), so the pick does not depend on the order the folder lists files
    // in.
    if (a != b)
        return a > b;
    return candidate.fileName() < current.fileName();
}

QString existingJobFile(const QString& folder, const QString& projectName)
{
    const QString wanted = jobFileNameFor(projectName);
    QFileInfo best;
    // Hidden and system files are included, so a case variant the user cannot see still counts as
    // the project's file.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // The exact name wins at once, whatever its time, and the scan stops.
        if (entry.fileName() == wanted)
            return wanted;
        // An empty best name means no variant has been seen yet, so the first variant is taken
        // without comparing.
        if (sameJobFileName(entry.fileName(), wanted) && (best.fileName().isEmpty() || preferredJobFile(entry, best)))
            best = entry;
    }
    return best.fileName();
}

JobFileTarget jobFileTarget(const QString& folder, const QString& projectName)
{
    const QString existing = existingJobFile(folder, projectName);
    if (existing.isEmpty())
        return {jobFileNameFor(projectName), false};
    return {existing, true};
}
