#include "platform/win32/console_win32.h"

#include "platform/programfolder.h"
#include "platform/win32/api/console.h"
#include "platform/win32/api/process.h"

namespace {
// Exit codes of crashes are status codes such as 0xC0000005, read in hexadecimal.
QString describeExitCode(unsigned long code)
{
    if (code >= 0xC0000000UL)
        return QStringLiteral("ended with exit status 0x%1").arg(QString::number(code, 16).toUpper());
    return QStringLiteral("ended with exit status %1").arg(code);
}
} // namespace

WindowsConsole::WindowsConsole()
{
    notStarted_.start();
}

WindowsConsole::~WindowsConsole()
{
    for (void* engine : engines_)
        win32::CloseProcess(engine);
}

QString WindowsConsole::shortFolderPath(const QString& folder)
{
    return ::shortFolderPath(folder);
}

void WindowsConsole::allocate()
{
    win32::AllocateConsole();
}

void WindowsConsole::removeCloseCommand()
{
    win32::RemoveConsoleCloseCommand();
}

void WindowsConsole::startEngine(const EngineCommand& command)
{
    // An engine that has ended before this start cannot be the last to end once this one has.
    closeEndedEngines();
    std::wstring error;
    void* engine =
        win32::StartMaximised(command.program.toStdWString(), command.commandLine.toStdWString(), {}, error).process;
    if (engine) {
        engines_.push_back(engine);
        return;
    }
    notStarted_.start();
    win32::WriteConsoleLine(L"Could not start the engine " + command.program.toStdWString() + L": " + error);
}

EngineProcessState WindowsConsole::engineProcess()
{
    // The engines left were running at the last start, failed or not, so the last of them to end
    // ended after it.
    EngineProcessState last{.running = false, .ending = QStringLiteral("could not be started"),
                            .msSinceEnd = notStarted_.elapsed()};
    bool anyEnded = false;
    for (void* engine : engines_) {
        const win32::ProcessEnd state = win32::ProcessStateOf(engine);
        if (state.running)
            return {.running = true};
        if (!anyEnded || qint64(state.msSinceEnd) < last.msSinceEnd)
            last = {.running = false, .ending = describeExitCode(state.exitCode), .msSinceEnd = qint64(state.msSinceEnd)};
        anyEnded = true;
    }
    return last;
}

void WindowsConsole::release()
{
    win32::ReleaseConsole();
}

void WindowsConsole::closeEndedEngines()
{
    std::erase_if(engines_, [](void* engine) {
        if (win32::ProcessStateOf(engine).running)
            return false;
        win32::CloseProcess(engine);
        return true;
    });
}
