/*
 * Starts the desktop's opener as a child whose standard error goes to a temporary file, and a
 * ChildEndWatch reports its end. A shared flag, set once the hand-over time has passed, decides
 * whether an unsuccessful end is still reported. After that the watch only reaps the child.
 */
#include "platform/posix/desktopopener.h"

#include "platform/posix/childprocess.h"

#include <QFile>
#include <QFileInfo>
#include <QSharedPointer>
#include <QTemporaryFile>
#include <QUrl>

namespace {
constexpr int kLookIntervalMs = 50;
constexpr int kLookIntervalAfterHandOverMs = 1000;

// The last line the opener wrote to its error stream: usually the one that says why it failed.
QString lastLine(QFile& errors)
{
    if (!errors.open(QIODevice::ReadOnly))
        return {};
    // An empty file splits into one empty line, so the result is empty and no ": " is added.
    const QList<QByteArray> lines = errors.readAll().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last().trimmed());
}

bool isLocalPath(const QString& target)
{
    return QUrl(target).scheme().size() < 2; // no scheme, or a drive letter
}
} // namespace

DesktopOpener::DesktopOpener(QString program, int handOverMs)
    : program_(std::move(program)), handOverMs_(handOverMs)
{
}

void DesktopOpener::open(const QString& target, Failed failed)
{
    if (isLocalPath(target) && !QFileInfo::exists(target)) {
        failed(QStringLiteral("the file does not exist"));
        return;
    }
    auto errors = QSharedPointer<QTemporaryFile>::create();
    // Opened once so that the file is created under its name; the child then appends to it by that
    // name.
    errors->open();
    errors->close();
    const QString opener = QStringLiteral("the desktop's opener %1").arg(program_);
    QString why;
    const pid_t pid = startChild({program_, {target}, QString(), errors->fileName()}, &why);
    if (pid < 0) {
        failed(QStringLiteral("%1 could not be started: %2").arg(opener, why));
        return;
    }
    // Parented to watches_, so a watch that is still running is destroyed with the opener.
    auto* watch = new ChildEndWatch(pid, kLookIntervalMs, &watches_);
    auto handedOver = QSharedPointer<bool>::create(false);
    QObject::connect(watch, &ChildEndWatch::ended, watch, [=](int status) {
        watch->deleteLater();
        if (*handedOver || childSucceeded(status))
            return;
        const QString said = lastLine(*errors);
        failed(QStringLiteral("%1 %2%3").arg(opener, describeChildEnd(status),
                                            said.isEmpty() ? QString() : QStringLiteral(": ") + said));
    });
    // The watch is the context, so a watch that has already been deleted cancels this.
    QTimer::singleShot(handOverMs_, watch, [=] {
        *handedOver = true;
        watch->setInterval(kLookIntervalAfterHandOverMs); // still reaped when it ends, less often
    });
}
