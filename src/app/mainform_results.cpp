// View Log, View Output, the help file, About and Check for Updates.
#include "app/mainform.h"

#include "logview/widgets/logviewerdialog.h"
#include "results/aboutdialog.h"
#include "results/outputcommands.h"
#include "run/enginecodepage.h"

#include <QLineEdit>

void MainForm::ViewLog()
{
    // Opened modally on the log path built from the current project name and output folder texts.
    // The engine's code page is passed along.
    LogViewerDialog dialog(logFilePath(), engineCodePage(services().programFolder), this);
    dialog.exec();
}

void MainForm::ViewOutput()
{
    // The output folder is taken from the text box as it stands.
    viewOutput(*services().shell, this, ui().TextOutputFolder->text());
}

void MainForm::OpenDocumentation()
{
    // The help is located from the program folder.
    openDocumentation(*services().help, this, services().programFolder);
}

void MainForm::ShowAbout()
{
    AboutDialog about(appInfo(), *services().shell, this);
    // exec() blocks until the About box is closed.
    about.exec();
}

void MainForm::CheckForUpdates()
{
    checkForUpdates(*services().shell, this, appInfo());
}
