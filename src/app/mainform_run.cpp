// Run and the completion watch.
#include "app/mainform.h"

void MainForm::RunJob() {}
void MainForm::WatchTick() {}
