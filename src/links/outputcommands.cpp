/*
 * Builds the paths and addresses that lead out of the configurator, namely the output entry page,
 * the help file and the product page, and hands them to the shell or the help viewer. None of
 * these functions checks the result or returns one.
 */
#include "links/outputcommands.h"

#include "job/appinfo.h"
#include "platform/helpviewer.h"
#include "platform/shell.h"

#include <QDir>

QString outputEntryPage(const QString& outputFolder)
{
    // A relative folder such as "Out" resolves against the working folder, giving "<working
    // folder>/Out/Default.htm"; an absolute folder stays as it is.
    return QDir::current().absoluteFilePath(outputFolder + QStringLiteral("/Default.htm"));
}

QString helpFilePath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("Varnel.chm");
}

QString productPageLinkAddress(const AppInfo& info)
{
    // The parts are joined with nothing between them, so ProductCode runs straight into
    // AppVersion.
    return info.ProductPageUrl + QStringLiteral("?FROM=") + info.ProductCode + info.AppVersion
           + QLatin1String(kAboutReferrerTag);
}

void viewOutput(Shell& shell, QWidget* owner, const QString& outputFolder)
{
    shell.open(owner, outputEntryPage(outputFolder));
}

void openDocumentation(HelpViewer& help, QWidget* caller, const QString& programFolder)
{
    help.displayTopic(caller, helpFilePath(programFolder));
}

void checkForUpdates(Shell& shell, QWidget* owner, const AppInfo& info)
{
    shell.open(owner, info.UpgradeUrl);
}
