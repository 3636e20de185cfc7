#pragma once
#include "text/consoleoutputdecoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

// The engine's console on POSIX: a maximised top-level window that shows, as it grows, the file
// into which the engine's standard output and error are redirected, read by the rule for console
// output (ConsoleOutputDecoder: UTF-8 lines as UTF-8, others in the engine's console code page),
// with the run's elapsed time in its title until the engine ends. It refuses to close while the run holds it, and it never keeps the application
// running on its own, so Quit is not held up by it.
class EngineConsoleWindow final : public QWidget {
    Q_OBJECT
public:
    explicit EngineConsoleWindow(const QString& capturePath, QWidget* parent = nullptr);

    // The code page of the engine's output from now on, for an engine about to start.
    void setOutputCodePage(const CodePage& codePage);
    // Starts the clock of the title afresh, for an engine just started.
    void restartClock();
    // Stops the clock where it stands, for an engine that has ended.
    void stopClock();
    bool clockRunning() const { return titleClock_.isActive(); }
    // A line from the configurator itself, after whatever the engine has written so far.
    void appendNote(const QString& line);
    // Takes in what the engine has written since the last look.
    void readNewOutput();
    QString text() const;
    // The run lets go of the console: from now on it closes like any window.
    void allowClose() { closeAllowed_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showElapsed();
    void appendText(const QString& text);

    QPlainTextEdit* view_ = nullptr;
    QFile capture_;
    ConsoleOutputDecoder decoder_;
    QElapsedTimer clock_;
    QTimer tail_;
    QTimer titleClock_;
    bool closeAllowed_ = false;
};
