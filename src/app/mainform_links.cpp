// View Output, the help file, About and Check for Updates.
#include "app/mainform.h"

#include "links/aboutdialog.h"
#include "links/outputcommands.h"

#include <QLineEdit>

void MainForm::ViewOutput()
{
    // The output folder is taken from the text box as it stands.
    viewOutput(*services().shell, this, ui().TextOutputFolder->text());
}

void MainForm::OpenDocumentation()
{
    // The documentation is located through the services' guide().
    openDocumentation(*services().help, this, services().guide());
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
