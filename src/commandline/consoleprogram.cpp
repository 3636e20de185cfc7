/*
 * Entry of the console program: finds the program folders from argv[0], then runs the command line
 * in the console role.
 */
#include "commandline/consoleprogram.h"

#include "commandline/commandline.h"
#include "platform/programfolder.h"

#include <QCoreApplication>

int runVarnelCommand(int argc, char* argv[])
{
    const ProgramFolders folders = programFolders(argv[0]);
    QCoreApplication core(argc, argv);
    // A result with no value becomes exit status 0.
    return runCommandLine(QCoreApplication::arguments(), folders, CommandLineRole::ConsoleProgram).value_or(0);
}
