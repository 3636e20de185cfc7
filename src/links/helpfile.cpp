/*
 * Joins Varnel.chm to the program folder and hands that path to the help viewer to display.
 */
#include "links/helpfile.h"

#include "platform/helpviewer.h"

#include <QDir>

QString helpFilePath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("Varnel.chm");
}

void openDocumentation(HelpViewer& help, QWidget* caller, const QString& programFolder)
{
    help.displayTopic(caller, helpFilePath(programFolder));
}
