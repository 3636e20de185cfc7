#pragma once
#include "platform/console.h"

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

    static QString shortFormOf(const QString& folder) { return folder + QStringLiteral("~SHORT"); }

    QString shortFolderPath(const QString& folder) override;
    void allocate() override;
    void removeCloseCommand() override;
    void startEngine(const EngineCommand& command) override;
    void release() override;

private:
    void record(const QString& call);
};
