#include "support/fakeconsole.h"

QString FakeConsole::shortFolderPath(const QString& folder)
{
    record(QStringLiteral("shortFolderPath"));
    return shortFormOf(folder);
}

void FakeConsole::allocate()
{
    record(QStringLiteral("allocate"));
    open = true;
}

void FakeConsole::removeCloseCommand()
{
    record(QStringLiteral("removeCloseCommand"));
}

void FakeConsole::startEngine(const EngineCommand& command)
{
    started.append(command);
    engineRunning_ = engineRunsOnStart;
    if (!engineRunning_)
        endEngine();
    record(QStringLiteral("startEngine"));
}

EngineProcessState FakeConsole::engineProcess()
{
    if (engineRunning_)
        return {.running = true};
    return {.running = false, .ending = ending_, .msSinceEnd = ended_.isValid() ? ended_.elapsed() : 0};
}

void FakeConsole::endEngine(const QString& ending)
{
    engineRunning_ = false;
    ending_ = ending;
    ended_.start();
}

void FakeConsole::release()
{
    record(QStringLiteral("release"));
    open = false;
}

void FakeConsole::record(const QString& call)
{
    calls.append(call);
    if (onCall)
        onCall(call);
}
