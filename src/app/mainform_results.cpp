// View Log, View Output, the help file, About and Check for Updates.
#include "app/mainform.h"

void MainForm::ViewLog() {}
void MainForm::ViewOutput() {}
void MainForm::OpenDocumentation() {}
void MainForm::ShowAbout() {}
void MainForm::CheckForUpdates() {}
