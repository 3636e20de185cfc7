/*
 * Entry point of the console program; all its work is in runVarnelCommand.
 */
#include "commandline/consoleprogram.h"

int main(int argc, char* argv[])
{
    return runVarnelCommand(argc, argv);
}
