/*
 * Reads the program's arguments and, when they ask for command-line work, does that work and
 * returns an exit status. The status is 0 on success and 2 for a usage or job problem; printing a
 * job gives 1 when standard output cannot be written, and --run returns whatever the headless run
 * gives. runCommandLine() first decides whether the arguments belong to the window at all, then
 * dispatches on the first argument alone to help, version, printing a job file or running one.
 * Usage errors go to standard error as the program name, the problem, the usage lines and a
 * pointer to --help.
 */
#include "commandline/commandline.h"

#include "commandline/headlessrunlog.h"

#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilename.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "platform/messageoutput.h"
#include "platform/programfolder.h"
#include "platform/startupoutput.h"
#include "run/enginecodepage.h"
#include "run/headlessrun.h"

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
// Shown in a message box, not printed; %1 is filled with the command-line program's name.
const char kUseTheConsoleProgram[] =
    "%1.exe is the configurator's window.\n"
    "A prompt does not wait for it, and what it would print there is lost.\n\n"
    "For the command line, use VarnelCmd.exe beside it,\n"
    "which takes the same options, for example:\n\n"
    "VarnelCmd --run Shop.ini --timeout 1800\n"
    "VarnelCmd --help";

#ifdef Q_OS_WIN
const char kWindowProgram[] = "VarnelConfigurator.exe";
#else
const char kWindowProgram[] = "varnel";
#endif

// The longest time limit a run accepts: about 23 days, well inside the timers' range.
constexpr int kLongestTimeoutSeconds = 2000000;

void writeProblem(const QString& problem)
{
    writeMessage(MessageStream::Error, CommandLineProgramName() + QStringLiteral(": ") + problem + QLatin1Char('\n'));
}

// Returns 2, the status every argument mistake exits with, so callers can return its result
// directly.
int usageError(const QString& problem)
{
    writeProblem(problem);
    writeMessage(MessageStream::Error, commandLineUsage(CommandLineProgramName())
                                           + QStringLiteral("Try '%1 --help' for more information.\n")
                                                 .arg(CommandLineProgramName()));
    return 2;
}

// The job file to standard output: at a console (a terminal on Linux) as text, which it shows in
// its own letters whatever its code page; redirected, its exact bytes, so "> Shop.ini" writes the
// file Save writes.
int writeJobFile(const QString& text, const QByteArray& bytes)
{
    // At a console the CR LF pairs become LF before writeMessage shows the text; when output is
    // redirected, the encoded bytes go out untouched.
    if (writesToConsole(MessageStream::Output)) {
        writeMessage(MessageStream::Output, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return 0;
    }
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // the job file's own CR LF, untranslated
#endif
    // A short write and a failed flush both count as failure, so a full disk or a closed pipe
    // gives status 1.
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                         && std::fflush(stdout) == 0;
    if (!written) {
        writeProblem(QStringLiteral("cannot write to standard output"));
        return 1;
    }
    return 0;
}

int printJob(const QString& path, const ProgramFolders& folders)
{
    // An empty program folder means none was found, and folders.problem says why.
    if (folders.program.isEmpty()) {
        writeProblem(folders.problem);
        return 2;
    }
    const QString& programFolder = folders.program;
    JobSettings job;
    // The job starts from its reset values, so any setting the file leaves out keeps them.
    job.ResetJob();
    const CodePage codePage = engineCodePage(programFolder);
    const JobFileOutcome outcome = LoadJobFile(job, path, programFolder, codePage);
    if (!outcome.ok) {
        writeProblem(outcome.error);
        return 2;
    }
    // Spaces are removed before the name is checked, so the check and the encoded output see the
    // same name.
    job.removeSpacesFromProjectName();
    if (const QString problem = missingProjectNameProblem(job.text(Field::ProjectName), path); !problem.isEmpty()) {
        writeProblem(problem);
        return 2;
    }
    // Encoding comes before any output, so an encoding problem gives status 2 with nothing yet
    // written to standard output.
    const JobFileBytes encoded = EncodeJobFile(job, InitialiseSettings(), codePage);
    if (!encoded.problem.isEmpty()) {
        writeProblem(encoded.problem);
        return 2;
    }
    // Both forms are built, text for a console and bytes for a redirect; writeJobFile picks one.
    return writeJobFile(BuildJobFileText(job, InitialiseSettings()), encoded.bytes);
}

// The value of an option given as "--name VALUE" or "--name=VALUE" at options[at]; moves `at` past it.
std::optional<QString> optionValue(const QStringList& options, qsizetype& at, const QString& name)
{
    // With {"--run", "Shop.ini"} and at 0, the value is "Shop.ini" and at becomes 2; with
    // {"--run=Shop.ini"}, at becomes 1. A bare name given last, or a longer option such as
    // "--runx", gives nothing and leaves at unchanged.
    const QString& option = options.at(at);
    if (option.startsWith(name + QLatin1Char('='))) {
        ++at;
        return option.mid(name.size() + 1);
    }
    if (option != name || at + 1 >= options.size())
        return std::nullopt;
    at += 2;
    return options.at(at - 1);
}

bool isHelpOption(const QString& argument)
{
#ifdef Q_OS_WIN
    if (argument == QLatin1String("/?"))
        return true;
#endif
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// toInt rejects "90s" and "1.5"; "0" and "2000001" parse but fall outside 1 to 2000000.
std::optional<int> parseTimeout(const QString& text)
{
    bool number = false;
    const int seconds = text.toInt(&number);
    if (!number || seconds < 1 || seconds > kLongestTimeoutSeconds)
        return std::nullopt;
    return seconds;
}

// --run FILE [--timeout SECONDS], in either order; options holds the arguments after the program.
int runJob(const QStringList& options, const ProgramFolders& folders)
{
    HeadlessRunOptions run;
    run.programFolder = folders.program;
    run.log = logAsViewLogReadsIt(run.programFolder);
    std::optional<QString> file;
    // Only optionValue moves at forward, and every argument it cannot consume ends in a return, so
    // the loop never stalls on one argument.
    for (qsizetype at = 0; at < options.size();) {
        const bool wasRun = options.at(at).startsWith(QLatin1String("--run"));
        const bool wasTimeout = options.at(at).startsWith(QLatin1String("--timeout"));
        // A second --run finds file already set and falls through to the error below, as does a
        // --run with no value after it.
        if (wasRun && !file && (file = optionValue(options, at, QStringLiteral("--run"))))
            continue;
        // Zero is taken to mean no --timeout has been seen yet; parseTimeout accepts only 1 and
        // up, so a second --timeout cannot pass this test.
        if (wasTimeout && run.timeoutSeconds == 0) {
            const std::optional<QString> value = optionValue(options, at, QStringLiteral("--timeout"));
            const std::optional<int> seconds = value ? parseTimeout(*value) : std::nullopt;
            if (!seconds)
                return usageError(QStringLiteral("--timeout needs a whole number of seconds from 1 to %1")
                                      .arg(kLongestTimeoutSeconds));
            run.timeoutSeconds = *seconds;
            continue;
        }
        return usageError(QStringLiteral("--run needs exactly one job file, and --timeout at most once"));
    }
    // "--run=" with nothing after the sign yields an empty name, which is rejected here like a
    // missing one.
    if (!file || file->isEmpty())
        return usageError(QStringLiteral("--run needs exactly one job file"));
    run.jobFile = *file;
    // The folder is made only after the arguments are accepted, so a usage error creates nothing
    // on disk.
    if (QString problem; !makeProgramFolder(folders, &problem)) {
        writeProblem(problem);
        return 2;
    }
    return RunJobHeadless(run);
}

// True when the arguments are for the command line rather than the window.
bool asksForCommandLine(const QStringList& arguments, CommandLineRole role)
{
    // The console program has no window to open, so every argument list, even an empty one, is
    // command-line work.
    if (role == CommandLineRole::ConsoleProgram)
        return true;
    if (arguments.size() <= 1)
        return false;
    // Qt's own single-dash options (-platform, -style, ...) are for the window.
    const QString& first = arguments.at(1);
    // For example, "Shop.ini", "--run" and "-h" go to the command line, while "-platform" and
    // "-style" stay with the window.
    return !first.startsWith(QLatin1Char('-')) || first.startsWith(QLatin1String("--")) || first == QLatin1String("-h");
}
} // namespace

std::optional<int> runCommandLine(const QStringList& arguments, const ProgramFolders& folders, CommandLineRole role)
{
    if (!asksForCommandLine(arguments, role))
        return std::nullopt;
    // Only the console program reaches this, because the window program with no arguments was sent
    // to its window above.
    if (arguments.size() <= 1)
        return usageError(QStringLiteral("nothing to do; %1 opens the window").arg(QLatin1String(kWindowProgram)));
    if (role == CommandLineRole::WindowProgram && !hasStandardOutput()) {
        // Typed at a Windows prompt, a window program's output goes nowhere and nobody waits for it.
        showStartupMessage(QStringLiteral("Varnel"), QString::fromLatin1(kUseTheConsoleProgram).arg(CommandLineProgramName()));
        return 2;
    }
    const QString first = arguments.at(1);
    if (isHelpOption(first)) {
        // Help and --version must stand alone; an extra argument is a usage error, not silently
        // ignored.
        if (arguments.size() > 2)
            return usageError(QStringLiteral("%1 takes no argument").arg(first));
        writeMessage(MessageStream::Output, commandLineHelp(CommandLineProgramName(), role));
        return 0;
    }
    if (first == QLatin1String("--version")) {
        if (arguments.size() > 2)
            return usageError(QStringLiteral("--version takes no argument"));
        const AppInfo info = InitialiseSettings();
        writeMessage(MessageStream::Output, info.AppTitle + QLatin1Char(' ') + info.AppVersion + QLatin1Char('\n'));
        return 0;
    }
    // section() keeps everything after the first '=', so "--print-job=a=b.ini" names the file
    // "a=b.ini".
    if (first.startsWith(QLatin1String("--print-job="))) {
        if (arguments.size() > 2)
            return usageError(QStringLiteral("--print-job needs exactly one job file"));
        return printJob(first.section(QLatin1Char('='), 1), folders);
    }
    if (first == QLatin1String("--print-job")) {
        if (arguments.size() != 3)
            return usageError(QStringLiteral("--print-job needs exactly one job file"));
        return printJob(arguments.at(2), folders);
    }
    // Either run option may come first, so the whole list after the program name goes to runJob,
    // which checks both.
    if (first.startsWith(QLatin1String("--run")) || first.startsWith(QLatin1String("--timeout")))
        return runJob(arguments.mid(1), folders);
    return usageError(QStringLiteral("unknown argument '%1'").arg(first));
}
