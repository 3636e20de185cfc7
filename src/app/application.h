#pragma once

class QApplication;

// Starts the configurator: the command line when it asks for something, else the main window.
int runVarnel(int argc, char* argv[]);
// The look every window of the configurator shares: classic style and a font whose captions fit.
void applyVarnelLook(QApplication& app);
