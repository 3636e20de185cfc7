/*
 * Picks the code pages for the engine's job file and for its console output. On Windows they come
 * from the system and the console. Elsewhere they depend on the engine file found in the program
 * folder: a native engine gets the system's page, and a Windows engine gets wine's ANSI or OEM
 * page.
 */
#include "run/enginecodepage.h"

#include "run/enginecommand.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "platform/win32/api/console.h"
#else
#include "platform/posix/enginestart_posix.h"
#include "text/winecodepage.h"
#endif

#ifndef Q_OS_WIN
namespace {
// A native engine lies in the program folder; otherwise it is, or will be, a Windows program.
bool isNativeEngine(const QString& programFolder)
{
    const QString engine = QDir(programFolder).filePath(QString::fromLatin1(kEngineFileName));
    // A folder with no engine file yet counts as not native, so it gets wine's pages.
    return QFileInfo(engine).isFile() && !isWindowsExecutable(engine);
}
} // namespace
#endif

CodePage engineCodePage(const QString& programFolder)
{
#ifdef Q_OS_WIN
    (void)programFolder;
    return systemCodePage();
#else
    // The engine file is checked again on every call, so an engine added or replaced later changes
    // the answer.
    if (isNativeEngine(programFolder))
        return systemCodePage();
    return CodePage::windows(wineAnsiCodePage(wineLocaleInputFromEnvironment()));
#endif
}

CodePage engineConsoleCodePage(const QString& programFolder)
{
#ifdef Q_OS_WIN
    (void)programFolder;
    return CodePage::windows(win32::ConsoleOutputCodePage());
#else
    if (isNativeEngine(programFolder))
        return systemCodePage();
    return CodePage::windows(wineOemCodePage(wineLocaleInputFromEnvironment()));
#endif
}
