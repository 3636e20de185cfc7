#pragma once
#include "platform/console.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <functional>

// Records what the run asks of the console, in order, and starts nothing. Its short form of a
// folder is recognisably different from the folder, so a test sees which one reached the command.
class FakeConsole final : public Console {
public:
    QStringList calls;                 // "shortFolderPath", "allocate", "removeCloseCommand", ...
    QList<EngineCommand> started;      // every command handed to startEngine
    bool open = false;                 // between allocate and release
    std::function<void(const QString& call)> onCall; // lets a test look around at each call
    // Whether an engine's process runs from startEngine until endEngine; otherwise it counts as
    // having ended at its start, with exit status 0. Each start is an engine of its own.
    bool engineRunsOnStart = false;

    static QString shortFormOf(const QString& folder) { return folder + QStringLiteral("~SHORT"); }

    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    EngineProcessState engineProcess() override; // not recorded in `calls`: the watch asks at every look
    void release() override;

    // The process of the engine of start number `which` (from 0), or of every engine still running,
    // ends now, as `ending` says.
    static constexpr qsizetype kEveryEngine = -1;
    void endEngine(const QString& ending = QStringLiteral("ended with exit status 0"), qsizetype which = kEveryEngine);

private:
    void record(const QString& call);

    QList<bool> running_; // by start
    QString ending_ = QStringLiteral("was not started");
    QElapsedTimer ended_;
};
