#pragma once

// The console program for prompts and scripts, VarnelCmd.exe beside the configurator on Windows and
// varnelcmd on Linux (the build servers' package): the command line only, never a window.
int runVarnelCommand(int argc, char* argv[]);
