#include "app/quitwhenpainted.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

bool QuitWhenPainted::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // The window paints before its children: they are done by the time the event loop turns.
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("painted %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}
