#include "platform/attachedengine.h"

#include "platform/win32/api/enginejob.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <windows.h>

namespace {
// The status of the processes a time limit or Ctrl+C ends.
constexpr unsigned kEndedExitCode = 1;

// The engine is created suspended, so that it is in the job before it can start anything. Any
// other change to how the process is created is kept.
void createSuspended(QProcess& process, Q_PROCESS_INFORMATION** created)
{
    const QProcess::CreateProcessArgumentModifier earlier = process.createProcessArgumentsModifier();
    process.setCreateProcessArgumentsModifier([earlier, created](QProcess::CreateProcessArguments* arguments) {
        if (earlier)
            earlier(arguments);
        arguments->flags |= CREATE_SUSPENDED;
        *created = arguments->processInformation; // filled in by the start
    });
}
} // namespace

struct AttachedEngine::Impl {
    QProcess process;
    win32::EngineJob job;
    Q_PROCESS_INFORMATION* created = nullptr;

    // Lets the suspended engine run inside the job; ends it when it cannot be put there.
    QString enterJob()
    {
        std::wstring error;
        if (created && job.adopt(created->hProcess, created->hThread, error))
            return {};
        process.kill();
        process.waitForFinished(-1);
        return QStringLiteral("it could not be put in a job object to end it with all it starts: %1")
            .arg(QString::fromStdWString(error));
    }
};

AttachedEngine::AttachedEngine(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>())
{
    connect(&impl_->process, &QProcess::finished, this, &AttachedEngine::exited);
}

AttachedEngine::~AttachedEngine() = default;

QString AttachedEngine::start(const EngineCommand& command)
{
    if (!QFileInfo(command.program).isFile())
        return QStringLiteral("the file does not exist");
    QProcess& process = impl_->process;
    process.setProgram(command.program);
    // CreateProcessW gets the engine's command line as the console's start gives it, exactly: QProcess
    // would build its own, with the path unquoted and two spaces.
    process.setCreateProcessArgumentsModifier(
        [application = command.program.toStdWString(),
         line = command.commandLine.toStdWString()](QProcess::CreateProcessArguments* arguments) mutable {
            arguments->applicationName = application.c_str();
            arguments->arguments = line.data();
        });
    process.setWorkingDirectory(QDir::currentPath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    createSuspended(process, &impl_->created);
    process.start();
    if (!process.waitForStarted(-1))
        return process.errorString();
    return impl_->enterJob();
}

bool AttachedEngine::running() const
{
    return impl_->process.state() != QProcess::NotRunning;
}

void AttachedEngine::end(int graceMs)
{
    // The engine and everything it started end together, also what is left once the engine has
    // exited: a job, unlike a process group, cannot come to hold another program's processes.
    if (!impl_->job.endAll(kEndedExitCode, unsigned(graceMs)))
        impl_->process.kill();
    impl_->process.waitForFinished(graceMs);
}
