#pragma once
#include "text/codepage.h"

#include <QString>
#include <QStringList>

// How the engine is started. A direct start hands `program` its `arguments` as they stand, with no
// shell between. Windows hands `commandLine` to CreateProcessW, with `program` as the application:
// the program's path in quotes, one space, then `windowsArguments` as they stand.
struct EngineCommand {
    QString program;
    QStringList arguments;
    QString windowsArguments;
    QString commandLine;
    // The code page of what the engine writes to its console, for a console that shows it as text
    // (the POSIX console window; a Windows console reads it itself).
    CodePage outputCodePage;
};

// The whole Windows command line of a program: its path in quotes, one space, the arguments.
QString windowsCommandLine(const QString& program, const QString& windowsArguments);

// The processes of the engines started in the console, as far as the console knows them. Run given
// again during a run starts another engine in the same console, and the one started first may still
// be at work, holding its lock file, after the one started last has ended.
struct EngineProcessState {
    bool running = false;  // one of them at least has been started and has not yet ended
    QString ending{};      // once all have ended, how the last of them to end did: "ended with exit
                           // status 3", "could not be started"
    qint64 msSinceEnd = 0; // once all have ended, how long ago the last of them did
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
    // Starts the engine maximised in the console, in the current working folder. The process is
    // never waited on and outlives the configurator; the console only follows whether it runs.
    virtual void startEngine(const EngineCommand& command) = 0;
    // Every engine started in this console: whether any of their processes still runs, and once none
    // does, how the last of them ended. Before any start, or when one could not be started, that
    // start counts as an engine that ended at that moment.
    virtual EngineProcessState engineProcess() = 0;
    // Detaches this process from the console. The console's window closes once no engine runs in it.
    virtual void release() = 0;
};
