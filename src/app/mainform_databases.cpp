// The database commands beside ListDatabases.
#include "app/mainform.h"

void MainForm::AddDatabase() {}
void MainForm::EditDatabase() {}
void MainForm::RemoveDatabase() {}
void MainForm::DatabaseListClicked() {}
