#include "run/completionwatch.h"

#include "platform/console.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

QString EngineLockFilePath(const QString& programFolder)
{
    const QString separator = QDir::separator();
    const QString name = QString::fromLatin1(kEngineLockFileName);
    return programFolder.endsWith(separator) ? programFolder + name : programFolder + separator + name;
}

CompletionWatch::CompletionWatch(const QString& programFolder, Console* console, int firstIntervalMs,
                                 int pollIntervalMs, QObject* parent)
    : QObject(parent), programFolder_(programFolder), console_(console), firstIntervalMs_(firstIntervalMs),
      pollIntervalMs_(pollIntervalMs), timer_(new QTimer(this))
{
    // The timer keeps the name it has always had on the window's surface.
    timer_->setObjectName(QStringLiteral("TimerTWU"));
    timer_->setInterval(firstIntervalMs_);
    connect(timer_, &QTimer::timeout, this, &CompletionWatch::tick);
}

void CompletionWatch::start()
{
    state_ = State::AwaitingFirstLook;
    timer_->setInterval(firstIntervalMs_);
    timer_->start();
}

void CompletionWatch::stop()
{
    state_ = State::Idle;
    timer_->stop();
    timer_->setInterval(firstIntervalMs_);
}

bool CompletionWatch::tick()
{
    if (state_ == State::Idle)
        return false;
    if (QFileInfo::exists(EngineLockFilePath(programFolder_))) {
        state_ = State::Polling;
        timer_->setInterval(pollIntervalMs_);
        return false;
    }
    stop();
    Q_EMIT runEnded();
    console_->release();
    return true;
}
