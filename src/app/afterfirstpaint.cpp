/*
 * Runs a callback once a window first paints: an event filter parented to the window sees the
 * paint, queues the callback and then deletes itself.
 */
#include "app/afterfirstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <utility>

namespace {
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            // Emptying then_ makes any later paint before deleteLater takes effect do nothing, and
            // the zero-delay timer runs the callback only after this paint has finished.
            QTimer::singleShot(0, parent(), std::exchange(then_, nullptr));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};
} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then)
{
    window->installEventFilter(new FirstPaintWatch(window, std::move(then)));
}

void quitWhenPainted(QWidget* window)
{
    afterFirstPaint(window, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("painted %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        // Queued once more, so callbacks that the same paint queued after this one still run
        // before the loop ends.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
}
