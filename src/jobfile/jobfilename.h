#pragma once
#include <QString>

class QFileInfo;

// The job file of a project is "<ProjectName>.ini" in the current working folder.
QString jobFileNameFor(const QString& projectName);

// Why a project name cannot name a job file, or an empty text when it can. The file's name must be
// one that Windows can use, since the engine is a Windows program: a name with "/" or "\", another
// character Windows does not allow, or a device's name is refused (windowsFileNameProblem). "." and
// ".." are names like any other: their job files are "..ini" and "...ini" in the working folder.
QString jobFileNameProblem(const QString& projectName);

// Why the job read from `jobFilePath` cannot be saved or run from the command line: it has no project
// name (the file has no "[ProjectName]" line, or one with nothing but spaces), so it has no job file
// of its own and no log. The window cannot run such a job either: its Run is disabled while the name
// is empty. Names the file by its absolute path; empty when the job has a name.
QString missingProjectNameProblem(const QString& projectName, const QString& jobFilePath);

// Job-file names compare without regard to letter case, on every file system, so that one job never
// lives in two files. Of several files whose names differ only in case, Load reads the one written
// last (then the first by name).
bool sameJobFileName(const QString& a, const QString& b);
bool preferredJobFile(const QFileInfo& candidate, const QFileInfo& current);

// The name, in its own letter case, of the file in `folder` that holds the job `projectName`: the
// file "<ProjectName>.ini" itself when it is there, otherwise the one of those whose names differ
// from it only in letter case that Load reads; empty when there is none. So where a file system tells
// cases apart and both Shop.ini and shop.ini are there, the project "Shop" is in Shop.ini.
QString existingJobFile(const QString& folder, const QString& projectName);
// The file Save and Run write in `folder`: the existing job file, else "<ProjectName>.ini". Found once
// and handed on, so that what Save asks about is what it writes.
struct JobFileTarget {
    QString fileName;    // relative to the folder
    bool exists = false; // an existing job file, to be replaced
};
JobFileTarget jobFileTarget(const QString& folder, const QString& projectName);
