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
    record(QStringLiteral("startEngine"));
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
