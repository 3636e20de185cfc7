#pragma once

// The console program VarnelCmd.exe, which stands beside the configurator on Windows for prompts
// and scripts: the command line only, never a window.
int runVarnelCommand(int argc, char* argv[]);
