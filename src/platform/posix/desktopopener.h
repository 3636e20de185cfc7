#pragma once
#include <QObject>
#include <QString>

#include <functional>

// Hands a file path or an address to the desktop's opener program (xdg-open), which starts the
// program associated with it. The opener runs as a child process whose end is looked for on the
// event loop: an opener that cannot be started, or that ends unsuccessfully while it is still
// finding the program, is a failure, reported with the reason. An opener that is still running after
// the hand-over time has started the program (in some desktops it waits for that program to end),
// so a later end is not reported.
class DesktopOpener {
public:
    using Failed = std::function<void(const QString& reason)>;
    explicit DesktopOpener(QString program = QStringLiteral("xdg-open"), int handOverMs = 20000);

    // `target` is a local path or an address with a scheme. A local file that does not exist fails
    // at once, without the opener.
    void open(const QString& target, Failed failed);

private:
    QString program_;
    int handOverMs_;
    QObject watches_; // parent of the watches of openers still running
};
