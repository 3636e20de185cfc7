// Qt adapter over programfolder_win32.h; built only for Windows.
#include "platform/programfolder.h"

#include "platform/win32/programfolder_win32.h"

#include <QDir>
#include <QFileInfo>

QString executableFolder(const char* argv0)
{
    const QString folder = QString::fromStdWString(win32::ModuleFolder());
    if (!folder.isEmpty())
        return folder;
    return QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath());
}
