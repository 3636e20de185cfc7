/*
 * Handles the script-facing command line without a window. Help and version print and exit,
 * --print-job loads a job file and writes the bytes Save would write, and --run hands a job file
 * and an optional time limit to the headless run. A usage error prints the problem and the usage
 * text on standard error and gives status 2. runCommandLine returns nothing when there are no
 * arguments or the first is one of Qt's single-dash options, so the window opens.
 */
#include "app/commandline.h"

#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/jobvaluecheck.h"
#include "run/enginecodepage.h"
#include "run/headlessrun.h"

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
const char kUsage[] =
    "Usage: varnel [--run FILE [--timeout SECONDS] | --print-job FILE | --help | --version]\n"
    "\n"
    "Without arguments, opens the configurator's window.\n"
    "\n"
    "  --run FILE         run the job in FILE as Run does, without a window and without asking:\n"
    "                     read FILE as Load does, save <ProjectName>.ini in the working folder,\n"
    "                     start the engine Varnel.exe of the program folder on it (its output goes\n"
    "                     to standard output as it comes), wait until it has exited and its lock\n"
    "                     file Varnel.lok is gone (a lock file left behind is waited for 5 seconds\n"
    "                     at most, then reported), and print the log's summary line.\n"
    "                     Exit status: 0 the log says completed; 1 no log, or not completed;\n"
    "                     2 could not run (message on standard error); 3 timed out.\n"
    "                     Ctrl+C (SIGINT) and SIGTERM end the engine and whatever it started.\n"
    "  --timeout SECONDS  with --run: end the engine and exit with 3 when the run takes longer\n"
    "  --print-job FILE   read the job file FILE as Load does (relative folders against the\n"
    "                     program folder) and write the job file Save would write to standard output\n"
    "                     (or, when Save would refuse the job, say why and exit with status 2)\n"
    "  --help             show this help and exit\n"
    "  --version          show the program's version and exit\n";

// The longest time limit a run accepts: about 23 days, well inside the timers' range.
constexpr int kLongestTimeoutSeconds = 2000000;

void writeText(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int usageError(const QString& problem)
{
    writeText(stderr, QStringLiteral("varnel: ") + problem + QLatin1Char('\n'));
    std::fputs(kUsage, stderr);
    // Status 2 is the "could not run" status that the usage text documents.
    return 2;
}

int printJob(const QString& path, const QString& programFolder)
{
    JobSettings job;
    job.ResetJob();
    // The same code page is used both to read the file and to encode the output, so both steps
    // treat the bytes alike.
    const CodePage codePage = engineCodePage(programFolder);
    const JobFileOutcome outcome = LoadJobFile(job, path, programFolder, codePage);
    if (!outcome.ok) {
        writeText(stderr, QStringLiteral("varnel: ") + outcome.error + QLatin1Char('\n'));
        return 2;
    }
    // As in the window: its boxes drop line breaks, and Save refuses what still holds one.
    dropLineBreaksFromTexts(job);
    job.removeSpacesFromProjectName();
    const JobFileBytes encoded = EncodeJobFile(job, InitialiseSettings(), codePage);
    if (!encoded.problem.isEmpty()) {
        writeText(stderr, QStringLiteral("varnel: ") + encoded.problem + QLatin1Char('\n'));
        return 2;
    }
    const QByteArray& bytes = encoded.bytes;
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // the job file's own CR LF, untranslated
#endif
    // The write must be complete and the flush must succeed; a short write or a failed flush, as
    // on a closed pipe, gives status 1.
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                         && std::fflush(stdout) == 0;
    if (!written) {
        std::fputs("varnel: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}
// The value of an option given as "--name VALUE" or "--name=VALUE" at options[at]; moves `at` past it.
std::optional<QString> optionValue(const QStringList& options, qsizetype& at, const QString& name)
{
    const QString& option = options.at(at);
    if (option.startsWith(name + QLatin1Char('='))) {
        ++at;
        return option.mid(name.size() + 1);
    }
    // Example: {"--timeout", "30"} with at 0 returns "30" and leaves at at 2. {"--timeout=30"}
    // returns "30" with at at 1. "--timeout" as the last option, or "--timeouts", returns nothing
    // and leaves at unchanged.
    if (option != name || at + 1 >= options.size())
        return std::nullopt;
    at += 2;
    return options.at(at - 1);
}

std::optional<int> parseTimeout(const QString& text)
{
    bool number = false;
    // toInt fails on a fraction or on overflow, so "1.5" and "9999999999" are refused along with 0
    // and negative numbers.
    const int seconds = text.toInt(&number);
    if (!number || seconds < 1 || seconds > kLongestTimeoutSeconds)
        return std::nullopt;
    return seconds;
}

// --run FILE [--timeout SECONDS], in either order; options holds the arguments after the program.
int runJob(const QStringList& options, const QString& programFolder)
{
    HeadlessRunOptions run;
    run.programFolder = programFolder;
    std::optional<QString> file;
    for (qsizetype at = 0; at < options.size();) {
        // These test prefixes, so "--run=FILE" and "--timeout=N" are caught; optionValue then
        // requires the exact name.
        const bool wasRun = options.at(at).startsWith(QLatin1String("--run"));
        const bool wasTimeout = options.at(at).startsWith(QLatin1String("--timeout"));
        // A second --run, or a --run with no value, fails here and reaches the final usage error.
        // A second --timeout does too, because a parsed timeout is never 0.
        if (wasRun && !file && (file = optionValue(options, at, QStringLiteral("--run"))))
            continue;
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
    // An empty name, as from "--run=", is refused here instead of being passed to the run.
    if (!file || file->isEmpty())
        return usageError(QStringLiteral("--run needs exactly one job file"));
    run.jobFile = *file;
    return RunJobHeadless(run);
}
} // namespace

std::optional<int> runCommandLine(const QStringList& arguments, const QString& programFolder)
{
    if (arguments.size() <= 1)
        return std::nullopt;
    const QString first = arguments.at(1);
    // Qt's own single-dash options (-platform, -style, ...) are for the window.
    if (first.startsWith(QLatin1Char('-')) && !first.startsWith(QLatin1String("--")) && first != QLatin1String("-h"))
        return std::nullopt;

    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        if (arguments.size() > 2)
            return usageError(QStringLiteral("--help takes no argument"));
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (first == QLatin1String("--version")) {
        if (arguments.size() > 2)
            return usageError(QStringLiteral("--version takes no argument"));
        const AppInfo info = InitialiseSettings();
        writeText(stdout, info.AppTitle + QLatin1Char(' ') + info.AppVersion + QLatin1Char('\n'));
        return 0;
    }
    if (first.startsWith(QLatin1String("--print-job="))) {
        if (arguments.size() > 2)
            return usageError(QStringLiteral("--print-job needs exactly one job file"));
        // section keeps everything after the first '=', so "--print-job=a=b" reads the file "a=b".
        return printJob(first.section(QLatin1Char('='), 1), programFolder);
    }
    if (first == QLatin1String("--print-job")) {
        if (arguments.size() != 3)
            return usageError(QStringLiteral("--print-job needs exactly one job file"));
        return printJob(arguments.at(2), programFolder);
    }
    // --timeout may come before --run, so both prefixes lead to runJob with every argument after
    // the program.
    if (first.startsWith(QLatin1String("--run")) || first.startsWith(QLatin1String("--timeout")))
        return runJob(arguments.mid(1), programFolder);
    return usageError(QStringLiteral("unknown argument '%1'").arg(first));
}
