#pragma once

class QApplication;

// Starts the configurator: the command line when it asks for something, else the main window.
int runVarnel(int argc, char* argv[]);
// The look and feel every window of the configurator shares: classic style, a font whose captions
// fit, and the classic keyboard habits.
void applyVarnelLook(QApplication& app);
