/*
 * Starts children with posix_spawnp, without a shell, and finds their ends without blocking.
 * startChild turns a ChildStart into file actions and spawn attributes. ChildEndWatch calls
 * waitpid on a QTimer, and lookNow can also be called directly to look at once. The end is
 * reported once, as a raw wait status that childSucceeded and describeChildEnd read.
 */
#include "platform/posix/childprocess.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
// Owns the argument vector that posix_spawn needs as plain C strings.
struct ArgumentVector {
    // The pointers point into these arrays, so storage is filled completely before any pointer is
    // taken.
    std::vector<QByteArray> storage;
    std::vector<char*> pointers;
    explicit ArgumentVector(const ChildStart& start)
    {
        storage.push_back(QFile::encodeName(start.program));
        for (const QString& argument : start.arguments)
            storage.push_back(argument.toLocal8Bit());
        for (QByteArray& item : storage)
            pointers.push_back(item.data());
        // posix_spawnp needs the vector to end with a null pointer.
        pointers.push_back(nullptr);
    }
};

void redirect(posix_spawn_file_actions_t* actions, int fd, const QString& file, int flags)
{
    // An empty name stands for /dev/null, so an unset output is discarded rather than inherited.
    // Files created here get mode 0600.
    const QByteArray path = file.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(file);
    posix_spawn_file_actions_addopen(actions, fd, path.constData(), flags, 0600);
}
} // namespace

pid_t startChild(const ChildStart& start, QString* why)
{
    ArgumentVector argv(start);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    redirect(&actions, STDIN_FILENO, QString(), O_RDONLY);
    if (!start.inheritOutput) {
        // Opened for appending, so a file shared by several starts keeps the earlier output.
        redirect(&actions, STDOUT_FILENO, start.outputFile, O_WRONLY | O_CREAT | O_APPEND);
        // With no error file, standard error joins standard output, in the same file or in
        // /dev/null.
        if (start.errorFile.isEmpty())
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        else
            redirect(&actions, STDERR_FILENO, start.errorFile, O_WRONLY | O_CREAT | O_APPEND);
    }
    // The child gets the default signal dispositions, whatever this process ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    // Every signal is reset to its default and none is blocked; the SETSIGDEF and SETSIGMASK flags
    // below make these two settings count.
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A session of its own: a terminal that started the configurator, and its Ctrl+C or hang-up,
    // do not reach a child that is meant to outlive it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

    pid_t pid = -1;
    // The PATH is searched when the program has no slash. The result is an error number, not
    // errno.
    const int error = posix_spawnp(&pid, argv.storage.front().constData(), &actions, &attributes,
                                   argv.pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0)
        return pid;
    // `why` is optional; it gets the system's text for that error number.
    if (why)
        *why = QString::fromLocal8Bit(std::strerror(error));
    return -1;
}

bool childSucceeded(int waitStatus)
{
    // The unknown status is checked first, so that -1 is never read through the wait macros.
    return waitStatus != kUnknownChildEnd && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
}

QString describeChildEnd(int waitStatus)
{
    if (waitStatus == kUnknownChildEnd)
        return QStringLiteral("ended with an exit status that could not be read");
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        // Gives the name without "SIG", or null for an unknown number; signal 9 gives "was ended
        // by signal 9 (SIGKILL)".
        const char* name = sigabbrev_np(signal);
        return name ? QStringLiteral("was ended by signal %1 (SIG%2)").arg(signal).arg(QLatin1String(name))
                    : QStringLiteral("was ended by signal %1").arg(signal);
    }
    return QStringLiteral("ended with exit status %1").arg(WEXITSTATUS(waitStatus));
}

ChildEndWatch::ChildEndWatch(pid_t pid, int intervalMs, QObject* parent) : QObject(parent), pid_(pid)
{
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &ChildEndWatch::lookNow);
    timer_.start();
}

bool ChildEndWatch::lookNow()
{
    // Once the end has been reported, every later look answers true without calling waitpid again,
    // so `ended` is sent once.
    if (!running_)
        return true;
    int status = 0;
    pid_t result = 0;
    // Retried when a signal interrupts the call.
    do
        result = ::waitpid(pid_, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    running_ = false;
    timer_.stop();
    // Reaped elsewhere (result < 0): the child has ended, but its status is lost.
    Q_EMIT ended(result == pid_ ? status : kUnknownChildEnd);
    return true;
}
