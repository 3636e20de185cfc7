/*
 * Builds the usage and help texts the command line prints. commandLineUsage gives the three usage
 * forms. commandLineHelp joins that usage with an introduction chosen by role, the option list
 * with the platform's help option filled in, and the platform's notes on stopping a run and on the
 * program folder. Each platform block defines the same names, so neither function needs a platform
 * check of its own.
 */
#include "commandline/commandline.h"

#include <QtGlobal>

namespace {
// The options as both programs take them; %1 is how help is asked for.
const char kOptions[] =
    "  --run FILE         run the job in FILE as Run does, without a window and\n"
    "                     without asking: read FILE as Load does, save\n"
    "                     <ProjectName>.ini in the working folder, start the engine\n"
    "                     Varnel.exe of the program folder on it (its output goes\n"
    "                     to standard output as it comes), wait until it has ended\n"
    "                     and its lock file Varnel.lok is gone (a lock file left\n"
    "                     behind is waited for 5 seconds at most, then reported),\n"
    "                     and print the log's summary line\n"
    "  --timeout SECONDS  with --run: when the run takes longer, end the engine and\n"
    "                     everything it started, and exit with status 3\n"
    "  --print-job FILE   read the job file FILE as Load does (relative folders\n"
    "                     against the program folder) and write the job file Save\n"
    "                     would write to standard output; when the job has no\n"
    "                     project name or Save would refuse it, say why and exit\n"
    "                     with status 2\n"
    "  %1show this help and exit\n"
    "  --version          show the program's version and exit\n"
    "\n"
    "Exit status of --run: 0 the log says the documentation was completed; 1 no\n"
    "log, or not completed; 2 it could not run: the job file could not be read or\n"
    "holds no project name, Save would refuse the job, or the engine is missing or\n"
    "could not be started (a one-line message on standard error); 3 the time\n"
    "limit came first. Wrong arguments end with status 2.\n";

#ifdef Q_OS_WIN
// On Windows there is no program-folder paragraph, so this empty text adds nothing at the end of
// commandLineHelp.
const char kProgramFolder[] = "";
// Padded to the option column's width, so "show this help" lines up with the other descriptions
// once it is put in place of %1 in kOptions.
const char kHelpOption[] = "--help, /?         ";
const char kStops[] =
    "Ctrl+C and Ctrl+Break end the engine and everything it started; the run then\n"
    "ends with status 0xC000013A (-1073741510), as a program ended by Ctrl+C does.\n";
// The third usage form, put in place of %2 by commandLineUsage.
const char kAlternatives[] = "--help | /? | --version";
// Only a console program can be waited for at a prompt: the window program says where to go.
const char kWindowIntro[] =
    "Without arguments, %1 opens the configurator's window.\n"
    "For the options below, use VarnelCmd.exe beside it: it takes the same options,\n"
    "and a prompt waits for it, shows its output and gets its exit status.\n";
// %1 becomes the program name handed to commandLineHelp, as in kWindowIntro.
const char kConsoleIntro[] =
    "%1 is the command line of the Varnel configurator, for prompts and\n"
    "scripts: a prompt waits for it and gets its exit status.\n"
    "VarnelConfigurator.exe beside it opens the configurator's window.\n";
#else
const char kHelpOption[] = "--help             ";
const char kStops[] =
    "Ctrl+C (SIGINT) and SIGTERM end the engine and everything it started; the run\n"
    "then ends as the signal would.\n";
const char kAlternatives[] = "--help | --version";
const char kWindowIntro[] = "Without arguments, %1 opens the configurator's window.\n";
const char kConsoleIntro[] = "%1 is the command line of the Varnel configurator.\n";
// Starts with a newline, which sets this paragraph off from the notes on stopping a run.
const char kProgramFolder[] =
    "\nThe program folder holds the engine, its lock file and the jobs: the program's\n"
    "own folder, or, installed from the packages, $XDG_DATA_HOME/varnel\n"
    "(~/.local/share/varnel). VARNEL_PROGRAM_FOLDER names another, existing folder,\n"
    "such as a build server's workspace.\n";
#endif
} // namespace

// %1 appears three times and each is replaced by the program name; the alternatives fill %2.
QString commandLineUsage(const QString& program)
{
    return QStringLiteral("Usage: %1 --run FILE [--timeout SECONDS]\n"
                          "       %1 --print-job FILE\n"
                          "       %1 %2\n")
        .arg(program, QLatin1String(kAlternatives));
}

QString commandLineHelp(const QString& program, CommandLineRole role)
{
    // Only WindowProgram gets the window introduction; every other role, ConsoleProgram included,
    // gets the console one.
    const char* intro = role == CommandLineRole::WindowProgram ? kWindowIntro : kConsoleIntro;
    // Order of the parts: usage, a blank line, the introduction, a blank line, the options, the
    // stopping notes, then the program-folder paragraph (empty on Windows).
    return commandLineUsage(program) + QLatin1Char('\n') + QString::fromLatin1(intro).arg(program) + QLatin1Char('\n')
           + QString::fromLatin1(kOptions).arg(QLatin1String(kHelpOption)) + QString::fromLatin1(kStops)
           + QString::fromLatin1(kProgramFolder);
}
