// The three buttons that open the folder picker.
#include "app/mainform.h"

void MainForm::AddInputFolder() {}
void MainForm::AddComponentFolder() {}
void MainForm::ChooseOutputFolder() {}
