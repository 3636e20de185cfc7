#pragma once
#include <QString>
#include <QStringList>

// How the engine is started. A direct start hands `program` its `arguments` as they stand, with no
// shell between; Windows hands `commandLine` to CreateProcessW, with `program` as the application.
struct EngineCommand {
    QString program;
    QStringList arguments;
    QString commandLine;
};

// The run's console and the start of the engine in it. Calls come in the order of a run: the short
// form of the program folder, allocate, removeCloseCommand, startEngine; release when the run ends.
// Results of the system calls behind them are not examined: a failure to start the engine is shown
// in the console itself, and the completion watch ends the run as usual.
class Console {
public:
    virtual ~Console() = default;
    // The short (8.3) form of a folder path where the file system has one; the path itself otherwise.
    virtual QString shortFolderPath(const QString& folder) = 0;
    // Opens the console for this process; one that is already open stays and is reused.
    virtual void allocate() = 0;
    // Takes the Close command away from the console's window.
    virtual void removeCloseCommand() = 0;
    // Starts the engine maximised in the console, in the current working folder. Nothing of the
    // process is kept: it is never waited on and outlives the configurator.
    virtual void startEngine(const EngineCommand& command) = 0;
    // Detaches this process from the console; its window closes.
    virtual void release() = 0;
};
