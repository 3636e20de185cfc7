/*
 * A Console that records each call by name through record, which also runs the test's onCall hook.
 * It simulates engine processes as one running flag per startEngine call. endEngine clears flags
 * and keeps the ending text and the time, and engineProcess reports them once no engine runs.
 */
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
    running_.append(true);
    // Ending before record means an onCall hook already sees this engine as ended.
    if (!engineRunsOnStart)
        endEngine(QStringLiteral("ended with exit status 0"), running_.size() - 1);
    record(QStringLiteral("startEngine"));
}

EngineProcessState FakeConsole::engineProcess()
{
    if (running_.contains(true))
        return {.running = true};
    return {.running = false, .ending = ending_, .msSinceEnd = ended_.isValid() ? ended_.elapsed() : 0};
}

void FakeConsole::endEngine(const QString& ending, qsizetype which)
{
    for (qsizetype i = 0; i < running_.size(); ++i) {
        // An engine that has already ended is left alone, so its ending text and time stay as they
        // were.
        if ((which == kEveryEngine || which == i) && running_[i]) {
            running_[i] = false;
            ending_ = ending;
            ended_.start();
        }
    }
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
