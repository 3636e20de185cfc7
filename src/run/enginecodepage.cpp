#include "run/enginecodepage.h"

#include "run/enginecommand.h"

#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include "platform/posix/enginestart_posix.h"
#include "text/winecodepage.h"
#endif

CodePage engineCodePage(const QString& programFolder)
{
#ifdef Q_OS_WIN
    (void)programFolder;
    return systemCodePage();
#else
    const QString engine = QDir(programFolder).filePath(QString::fromLatin1(kEngineFileName));
    if (QFileInfo(engine).isFile() && !isWindowsExecutable(engine))
        return systemCodePage();
    return CodePage::windows(wineAnsiCodePage(wineLocaleInputFromEnvironment()));
#endif
}
