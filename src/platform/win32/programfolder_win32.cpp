#include "platform/programfolder.h"

#include "platform/win32/api/modulefolder.h"

QString systemExecutableFolder()
{
    return QString::fromStdWString(win32::ModuleFolder());
}
