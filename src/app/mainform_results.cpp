// View Log, View Output, the help file, About and Check for Updates.
#include "app/mainform.h"

#include "results/about.h"
#include "results/logviewer.h"
#include "results/outputcommands.h"

#include <QLineEdit>

void MainForm::ViewLog()
{
    FormViewLog dialog(logFilePath(), this);
    dialog.exec();
}

void MainForm::ViewOutput()
{
    viewOutput(*services().shell, this, ui().TextOutputFolder->text());
}

void MainForm::OpenDocumentation()
{
    openDocumentation(*services().help, this, services().programFolder);
}

void MainForm::ShowAbout()
{
    FormAbout about(appInfo(), *services().shell, this);
    about.exec();
}

void MainForm::CheckForUpdates()
{
    checkForUpdates(*services().shell, this, appInfo());
}
