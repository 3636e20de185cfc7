#include "platform/attachedengine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

struct AttachedEngine::Impl {
    QProcess process;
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
    process.start();
    if (!process.waitForStarted(-1))
        return process.errorString();
    return {};
}

bool AttachedEngine::running() const
{
    return impl_->process.state() != QProcess::NotRunning;
}

void AttachedEngine::end(int graceMs)
{
    // Windows has no process group here: the engine's own process is ended.
    impl_->process.kill();
    impl_->process.waitForFinished(graceMs);
}
