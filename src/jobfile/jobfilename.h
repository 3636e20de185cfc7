#pragma once
#include <QString>

// The job file of a project is "<ProjectName>.ini" in the current working folder.
QString jobFileNameFor(const QString& projectName);

// Why a project name cannot name a job file, or an empty text when it can. A name with a folder
// separator, or "." or "..", would put the file outside the working folder.
QString jobFileNameProblem(const QString& projectName);
