#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
ProgramFolders withProblem(ProgramFolders folders, const QString& problem)
{
    folders.program.clear();
    folders.problem = problem;
    return folders;
}

// $XDG_DATA_HOME/varnel, ~/.local/share/varnel where it is unset or empty. The XDG base directory
// rules have a relative XDG_DATA_HOME ignored; a job would then land in some other
// folder than the user meant, so it is refused instead, as an unset HOME is (never "/").
ProgramFolders perUserFolder(ProgramFolders folders, const QProcessEnvironment& environment)
{
    QString base = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!base.isEmpty() && QDir::isRelativePath(base))
        return withProblem(folders, QStringLiteral("XDG_DATA_HOME is not an absolute folder ('%1'); set it to "
                                                   "one, or unset it to keep the jobs in ~/.local/share/%2")
                                        .arg(base, QLatin1String(kPerUserFolderName)));
    if (base.isEmpty()) {
        const QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty() || QDir::isRelativePath(home))
            return withProblem(folders, QStringLiteral("HOME is not set to a folder, so there is no folder for the "
                                                       "jobs and the engine; set HOME or XDG_DATA_HOME, or name "
                                                       "the program folder in %1")
                                            .arg(QLatin1String(kProgramFolderVariable)));
        base = home + QStringLiteral("/.local/share");
    }
    folders.program = QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(kPerUserFolderName));
    folders.chosen = true;
    folders.madeOnUse = true;
    return folders;
}
} // namespace

QString executableFolder(const char* argv0)
{
    const QString folder = systemExecutableFolder();
    if (!folder.isEmpty())
        return folder;
    return QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath());
}

ProgramFolders chooseProgramFolders(const ProgramFolderSources& sources)
{
    ProgramFolders folders;
    folders.installed = sources.executableFolder;
    folders.guide = sources.perUserLayout ? sources.packagedGuideFolder : sources.executableFolder;
    folders.program = sources.executableFolder;
    // A workspace named for a build server must exist: a mistyped name is reported, not made.
    if (const QString named = sources.environment.value(QLatin1String(kProgramFolderVariable)); !named.isEmpty()) {
        const QFileInfo folder(named);
        if (!folder.isDir())
            return withProblem(folders, QStringLiteral("%1 names '%2', which is not a folder")
                                            .arg(QLatin1String(kProgramFolderVariable), named));
        folders.program = QDir::toNativeSeparators(QDir::cleanPath(folder.absoluteFilePath()));
        folders.chosen = true;
        return folders;
    }
    if (sources.perUserLayout)
        return perUserFolder(folders, sources.environment);
    return folders;
}

ProgramFolders programFolders(const char* argv0)
{
    ProgramFolderSources sources;
    sources.executableFolder = executableFolder(argv0);
#ifdef VARNEL_PER_USER_PROGRAM_FOLDER
    sources.perUserLayout = true;
    sources.packagedGuideFolder = QStringLiteral(VARNEL_PACKAGED_GUIDE_FOLDER);
#endif
#ifndef Q_OS_WIN
    // The Windows program folder is the user's own (a per-user install) and stays as it is.
    sources.environment = QProcessEnvironment::systemEnvironment();
#endif
    return chooseProgramFolders(sources);
}

bool makeProgramFolder(const ProgramFolders& folders, QString* problem)
{
    if (folders.program.isEmpty()) {
        *problem = folders.problem;
        return false;
    }
    if (!folders.madeOnUse || QFileInfo(folders.program).isDir() || QDir().mkpath(folders.program))
        return true;
    *problem = QStringLiteral("cannot make the folder %1 for the jobs and the engine").arg(folders.program);
    return false;
}
