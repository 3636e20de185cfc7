#pragma once
#include <QStringList>
#include <optional>

struct ProgramFolders;

// Which program reads the command line. The configurator opens its window when it is given no
// option of the command line; on Windows the console program beside it, VarnelCmd.exe, does the
// command-line work for prompts and scripts (a prompt waits only for a console program).
enum class CommandLineRole {
    WindowProgram,  // varnel on Linux, VarnelConfigurator.exe on Windows
    ConsoleProgram, // VarnelCmd.exe: no window at all
};

// The command line for scripts: returns the exit status when the arguments asked for something
// that needs no window (--run, --print-job, --help, --version), or nothing when the window should open.
// Runs without a display. Needs a QCoreApplication: messages start with its application name.
// --print-job and --run need the program folder (--run makes a per-user one); when there is none,
// they say why and return 2. --help and --version need none.
// Where there is no standard output to report on (the window program typed at a Windows prompt), a
// message box points to VarnelCmd.exe instead, and the status is 2.
std::optional<int> runCommandLine(const QStringList& arguments, const ProgramFolders& folders,
                                  CommandLineRole role = CommandLineRole::WindowProgram);

// The usage lines that a wrong argument is answered with.
QString commandLineUsage(const QString& program);
// The help of --help for the program named `program`, lines of at most 80 columns.
QString commandLineHelp(const QString& program, CommandLineRole role);
