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
    // The command line exactly as the console's start passes it, after the quoted program.
    process.setNativeArguments(command.commandLine.mid(command.commandLine.indexOf(QChar(34), 1) + 2));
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
