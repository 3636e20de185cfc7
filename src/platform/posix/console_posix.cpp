/*
 * Runs the engine for the console window on POSIX. allocate makes a temporary folder holding an
 * empty capture file, and a maximised window that shows it. startEngine appends each engine's
 * output to that file and watches the engine with a ChildEndWatch. An end or a failed start adds a
 * note, and the clock stops once no engine is left running. release closes the window and removes
 * the folder.
 */
#include "platform/posix/console_posix.h"

#include "platform/posix/childprocess.h"
#include "platform/posix/console_posix_window.h"
#include "platform/posix/enginestart_posix.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
// There is one capture file per console, in its temporary folder; every engine started while the
// console is open appends to it.
const QString kCaptureFileName = QStringLiteral("engine-output.txt");
constexpr int kEngineLookIntervalMs = 50;
}

QString whyEngineCannotStart(const QString& program)
{
    const QFileInfo info(program);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (info.isDir())
        return QStringLiteral("it is a folder, not a program");
    if (!info.isExecutable())
        return QStringLiteral("the file is not executable");
    return {};
}

pid_t startEngineChild(const EngineCommand& command, ChildStart start, QString* why)
{
    const EngineStart plan = planEngineStart(command); // native, or a Windows engine through wine
    *why = plan.problem;
    if (!why->isEmpty())
        return -1;
    start.program = plan.program;
    start.arguments = plan.arguments;
    return startChild(start, why);
}

PosixConsole::PosixConsole() = default;
PosixConsole::~PosixConsole() = default;

QString PosixConsole::shortFolderPath(const QString& folder)
{
    return folder; // POSIX file systems have no short names
}

void PosixConsole::allocate()
{
    // An open console keeps its folder and file, so a second run writes below the first.
    if (window_)
        return;
    captureFolder_ = std::make_unique<QTemporaryDir>();
    const QString capturePath = captureFolder_->filePath(kCaptureFileName);
    // Created empty at once, so the window has a file to show before the engine writes.
    QFile(capturePath).open(QIODevice::WriteOnly);
    window_ = std::make_unique<EngineConsoleWindow>(capturePath);
    // Fill the screen also where no window manager carries out the maximise request.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_->setGeometry(screen->availableGeometry());
    window_->showMaximized();
}

void PosixConsole::removeCloseCommand()
{
    // The window is built without a Close command and refuses the user's close; nothing to take away.
}

void PosixConsole::startEngine(const EngineCommand& command)
{
    allocate();
    window_->restartClock();
    window_->showMaximized();
    window_->raise();
    window_->activateWindow();

    ChildStart output;
    output.outputFile = captureFolder_->filePath(kCaptureFileName);
    QString problem;
    const pid_t pid = startEngineChild(command, output, &problem);
    if (pid > 0)
        watchEngine(pid);
    if (!problem.isEmpty()) {
        window_->appendNote(QStringLiteral("Could not start the engine %1: %2.")
                                .arg(QDir::toNativeSeparators(command.program), problem));
        // Engines started earlier may still be running, so the clock stops only when none is.
        stopClockWhenIdle();
    }
}

void PosixConsole::watchEngine(pid_t pid)
{
    // Watches of ended engines are dropped here, so the list does not grow with each run.
    std::erase_if(engines_, [](const auto& watch) { return !watch->running(); });
    auto watch = std::make_unique<ChildEndWatch>(pid, kEngineLookIntervalMs);
    // The watch is the context, so the handler goes with it; after release there is no window and
    // the note is skipped.
    QObject::connect(watch.get(), &ChildEndWatch::ended, watch.get(), [this](int status) {
        if (!window_)
            return;
        window_->appendNote(QStringLiteral("The engine's process %1.").arg(describeChildEnd(status)));
        stopClockWhenIdle();
    });
    engines_.push_back(std::move(watch));
}

void PosixConsole::stopClockWhenIdle()
{
    const bool anyRunning = std::any_of(engines_.begin(), engines_.end(),
                                        [](const auto& watch) { return watch->running(); });
    if (window_ && !anyRunning)
        window_->stopClock();
}

void PosixConsole::release()
{
    if (!window_)
        return;
    // The window refuses to close until it is allowed to.
    window_->allowClose();
    window_->close();
    // The window goes before the folder, which takes the capture file with it.
    window_.reset();
    captureFolder_.reset();
}
