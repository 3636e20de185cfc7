/*
 * Qt string wrappers over the Win32 helpers that give the program module's folder and a folder's
 * short path.
 */
#include "platform/programfolder.h"

#include "platform/win32/api/modulefolder.h"
#include "platform/win32/api/process.h"

QString systemExecutableFolder()
{
    return QString::fromStdWString(win32::ModuleFolder());
}

QString shortFolderPath(const QString& folder)
{
    return QString::fromStdWString(win32::ShortPathOf(folder.toStdWString()));
}
