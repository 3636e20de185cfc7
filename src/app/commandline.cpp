#include "app/commandline.h"

#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/jobvaluecheck.h"
#include "platform/ansitext.h"

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
const char kUsage[] =
    "Usage: varnel [--print-job FILE | --print-job=FILE | --help | --version]\n"
    "\n"
    "Without arguments, opens the configurator's window.\n"
    "\n"
    "  --print-job FILE  read the job file FILE as Load does (relative folders against the\n"
    "                    program folder) and write the job file Save would write to standard output\n"
    "                    (or, when Save would refuse the job, say why and exit with status 2)\n"
    "  --help            show this help and exit\n"
    "  --version         show the program's version and exit\n";

void writeText(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int usageError(const QString& problem)
{
    writeText(stderr, QStringLiteral("varnel: ") + problem + QLatin1Char('\n'));
    std::fputs(kUsage, stderr);
    return 2;
}

int printJob(const QString& path, const QString& programFolder)
{
    JobSettings job;
    job.ResetJob();
    const LoadOutcome outcome = LoadJobFile(job, path, programFolder);
    if (!outcome.ok) {
        writeText(stderr, QStringLiteral("varnel: ") + outcome.error + QLatin1Char('\n'));
        return 2;
    }
    // As in the window: its boxes drop line breaks, and Save refuses what still holds one.
    dropLineBreaksFromTexts(job);
    job.removeSpacesFromProjectName();
    if (const QString problem = jobSaveProblem(job); !problem.isEmpty()) {
        writeText(stderr, QStringLiteral("varnel: ") + problem + QLatin1Char('\n'));
        return 2;
    }
    const QByteArray bytes = encodeAnsiText(BuildJobFileText(job, InitialiseSettings()));
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // the job file's own CR LF, untranslated
#endif
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                         && std::fflush(stdout) == 0;
    if (!written) {
        std::fputs("varnel: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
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
        return printJob(first.section(QLatin1Char('='), 1), programFolder);
    }
    if (first == QLatin1String("--print-job")) {
        if (arguments.size() != 3)
            return usageError(QStringLiteral("--print-job needs exactly one job file"));
        return printJob(arguments.at(2), programFolder);
    }
    return usageError(QStringLiteral("unknown argument '%1'").arg(first));
}
