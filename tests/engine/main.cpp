// The Varnel stand-in engine: a stand-in for trying the configurator out and for its tests. It is
// NOT the documentation engine. It honours only what the configurator relies on: it reads the job
// file named by --c=, keeps the lock file Varnel.lok in its own folder while it works, prints its
// progress, and writes <OutputFolder>/<ProjectName>.log (ending with the completion line) and
// <OutputFolder>/Default.htm, which lists the source files a real run would document. Started while
// the lock file is there (another run at work, or one that crashed), it says so and exits at once
// with status 3, leaving the lock file, the log and the output alone.
//
// Tests steer it through the environment:
//   VARNEL_STANDIN_DELAY_MS  how long the work takes, in milliseconds (default 2000)
//   VARNEL_STANDIN_MODE      crash-leave-lock: dies half-way, leaving the lock file and an unfinished log
//                            no-lock:          works without ever creating the lock file
//                            exit-nonzero:     fails the job: log without completion line, no
//                                              Default.htm, lock removed, exit status 1
//                            never-ends:       hangs half-way, together with a helper process it
//                                              started, until something ends them
#include "standinjob.h"
#include "standinreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTime>

#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
enum class Mode { Normal, CrashLeaveLock, NoLock, ExitNonZero, NeverEnds, Unknown };

// The exit status of a start while another run holds the lock file.
constexpr int kLockedOut = 3;

const char kUsage[] =
    "Usage: Varnel.exe --c=<ProjectName>.ini\n"
    "\n"
    "This is the Varnel STAND-IN engine, for trying the configurator out. It is not the\n"
    "documentation engine and documents nothing: it reads the job file, keeps the lock file\n"
    "Varnel.lok in its own folder while it works, and writes <OutputFolder>/<ProjectName>.log and\n"
    "<OutputFolder>/Default.htm listing the .vb, .cs, .aspx and .asax files it finds. While the lock\n"
    "file is there, it does nothing and exits with status 3.\n"
    "\n"
    "Environment: VARNEL_STANDIN_DELAY_MS (default 2000),\n"
    "             VARNEL_STANDIN_MODE = crash-leave-lock | no-lock | exit-nonzero | never-ends\n";

Mode modeFromEnvironment()
{
    const QByteArray mode = qgetenv("VARNEL_STANDIN_MODE");
    if (mode.isEmpty())
        return Mode::Normal;
    if (mode == "crash-leave-lock")
        return Mode::CrashLeaveLock;
    if (mode == "no-lock")
        return Mode::NoLock;
    if (mode == "exit-nonzero")
        return Mode::ExitNonZero;
    if (mode == "never-ends")
        return Mode::NeverEnds;
    return Mode::Unknown;
}

// A line for the console as a console program writes it: on Windows its bytes in the console's
// output code page (866 in a Russian prompt, where the files' code page is 1251; with no console,
// 0, which stands for the ANSI code page), handed to the system as they are, since a C runtime may
// read bytes for a console in its own locale (wine's takes each byte for the character of that
// number); on Linux as Qt writes any text.
void writeConsoleLine(const QString& line)
{
#ifdef Q_OS_WIN
    const QString text = line + QStringLiteral("\r\n");
    const UINT page = GetConsoleOutputCP();
    const auto* units = reinterpret_cast<LPCWCH>(text.utf16());
    const int size = WideCharToMultiByte(page, 0, units, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(qMax(size, 0), Qt::Uninitialized);
    WideCharToMultiByte(page, 0, units, int(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.constData(), DWORD(bytes.size()), &written, nullptr);
#else
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
#endif
}

// Progress goes to the console at once and, once it is open, to the log (in the ANSI code page on
// Windows, the files' one).
class Progress {
public:
    void openLog(const QString& path)
    {
        log_.setFileName(path);
        if (!log_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            say(QStringLiteral("Cannot write the log %1: %2").arg(path, log_.errorString()));
    }
    void say(const QString& line)
    {
        writeConsoleLine(line);
        if (log_.isOpen()) {
            log_.write(line.toLocal8Bit() + "\r\n");
            log_.flush();
        }
    }

private:
    QFile log_;
};

QString jobFileArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1String("--c=")))
            return argument.mid(4);
    return {};
}

QString elapsedText(const QElapsedTimer& clock)
{
    return QTime(0, 0).addMSecs(clock.elapsed()).toString(QStringLiteral("HH:mm:ss"));
}

void writeDefaultPage(const StandInJob& job, const QList<ListedFolder>& listed, Progress& progress)
{
    const QString path = job.outputFolder + QStringLiteral("/Default.htm");
    QFile page(path);
    if (page.open(QIODevice::WriteOnly | QIODevice::Truncate))
        page.write(DefaultPageHtml(job.projectName, listed).toUtf8());
    else
        progress.say(QStringLiteral("Cannot write %1: %2").arg(path, page.errorString()));
}

QList<ListedFolder> scanInputFolders(const StandInJob& job, Progress& progress, int stepMs)
{
    QList<ListedFolder> listed;
    for (const QString& folder : job.inputFolders) {
        progress.say(QStringLiteral("Scanning %1").arg(QDir::toNativeSeparators(folder)));
        QString patternError;
        listed.append({folder, ListSourceFiles(folder, job.mustNotHave, patternError)});
        if (!patternError.isEmpty())
            progress.say(QStringLiteral("MustNotHave is not a valid pattern (%1); nothing left out").arg(patternError));
        progress.say(QStringLiteral("  %1 source files").arg(listed.last().files.size()));
        QThread::msleep(stepMs);
    }
    return listed;
}

int document(const StandInJob& job, Mode mode, int delayMs, Progress& progress)
{
    QElapsedTimer clock;
    clock.start();
    QDir().mkpath(job.outputFolder);
    progress.openLog(job.outputFolder + QLatin1Char('/') + job.projectName + QStringLiteral(".log"));
    progress.say(QStringLiteral("Varnel stand-in engine (for trying the configurator out, not the documentation engine)"));
    progress.say(QStringLiteral("Project %1, output folder %2").arg(job.projectName, QDir::toNativeSeparators(job.outputFolder)));
    const int stepMs = delayMs / (int(job.inputFolders.size()) + 2);
    QThread::msleep(stepMs);
    const QList<ListedFolder> listed = scanInputFolders(job, progress, stepMs);
    if (mode == Mode::CrashLeaveLock) {
        progress.say(QStringLiteral("Simulated crash: the lock file stays behind"));
        std::_Exit(70);
    }
    if (mode == Mode::NeverEnds) {
        progress.say(QStringLiteral("Simulated hang: this run never ends"));
#ifdef Q_OS_UNIX
        ::fork(); // a helper that hangs too, as a real engine's child process might
#endif
        for (;;)
            QThread::sleep(60);
    }
    if (mode == Mode::ExitNonZero) {
        progress.say(QStringLiteral("Simulated failure: no documentation was made"));
        return 1;
    }
    writeDefaultPage(job, listed, progress);
    QThread::msleep(stepMs);
    progress.say(QStringLiteral("Documentation of project %1 %2.").arg(job.projectName, elapsedText(clock)));
    progress.say(QStringLiteral("Finished at %1 (stand-in: nothing was really documented)")
                     .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString jobFile = jobFileArgument(app.arguments().mid(1));
    const Mode mode = modeFromEnvironment();
    if (jobFile.isEmpty() || mode == Mode::Unknown) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool delayGiven = false;
    const int delayMs = qEnvironmentVariableIntValue("VARNEL_STANDIN_DELAY_MS", &delayGiven);

    const QString ownFolder = QCoreApplication::applicationDirPath();
    const QString lockPath = QDir(ownFolder).filePath(QStringLiteral("Varnel.lok"));
    if (QFile::exists(lockPath)) {
        writeConsoleLine(QStringLiteral("The lock file %1 is there: another run is at work, or one ended without "
                                        "removing it. Nothing was done.")
                             .arg(QDir::toNativeSeparators(lockPath)));
        return kLockedOut;
    }
    if (mode != Mode::NoLock)
        QFile(lockPath).open(QIODevice::WriteOnly);

    Progress progress;
    progress.say(QStringLiteral("Reading job file %1").arg(jobFile));
    StandInJob job;
    QString error;
    int status = 1;
    if (ReadStandInJob(jobFile, ownFolder, job, error))
        status = document(job, mode, delayGiven ? delayMs : 2000, progress);
    else
        progress.say(QStringLiteral("Cannot read the job file %1: %2").arg(jobFile, error));
    if (mode != Mode::NoLock)
        QFile::remove(lockPath);
    return status;
}
