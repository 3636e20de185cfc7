/*
 * Makes the output folder's Default.htm absolute against the working folder and hands it to the
 * shell to open.
 */
#include "links/outputpage.h"

#include "platform/shell.h"

#include <QDir>

QString outputEntryPage(const QString& outputFolder)
{
    return QDir::current().absoluteFilePath(outputFolder + QStringLiteral("/Default.htm"));
}

void viewOutput(Shell& shell, QWidget* owner, const QString& outputFolder)
{
    shell.open(owner, outputEntryPage(outputFolder));
}
