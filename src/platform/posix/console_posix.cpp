#include "platform/posix/console_posix.h"

#include "platform/posix/console_posix_window.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace {
const QString kCaptureFileName = QStringLiteral("engine-output.txt");
}

QString WhyEngineCannotStart(const QString& program)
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

PosixConsole::PosixConsole() = default;
PosixConsole::~PosixConsole() = default;

QString PosixConsole::shortFolderPath(const QString& folder)
{
    return folder; // POSIX file systems have no short names
}

void PosixConsole::allocate()
{
    if (window_)
        return;
    captureFolder_ = std::make_unique<QTemporaryDir>();
    const QString capturePath = captureFolder_->filePath(kCaptureFileName);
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

    QString problem = WhyEngineCannotStart(command.program);
    if (problem.isEmpty()) {
        const QString capturePath = captureFolder_->filePath(kCaptureFileName);
        QProcess engine;
        engine.setProgram(command.program);
        engine.setArguments(command.arguments);
        engine.setWorkingDirectory(QDir::currentPath());
        engine.setStandardInputFile(QProcess::nullDevice());
        engine.setStandardOutputFile(capturePath, QIODevice::Append);
        engine.setStandardErrorFile(capturePath, QIODevice::Append);
        if (!engine.startDetached(nullptr))
            problem = engine.errorString();
    }
    if (!problem.isEmpty())
        window_->appendNote(QStringLiteral("Could not start the engine %1: %2.")
                                .arg(QDir::toNativeSeparators(command.program), problem));
}

void PosixConsole::release()
{
    if (!window_)
        return;
    window_->allowClose();
    window_->close();
    window_.reset();
    captureFolder_.reset();
}
