// Load and Save: the job file commands of the main window.
#include "app/mainform.h"

void MainForm::LoadJob() {}
void MainForm::SaveJob() {}
