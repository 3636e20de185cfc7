#pragma once

#include <QObject>

// For start-up measurements (VARNEL_QUIT_WHEN_SHOWN): ends the program once the window it watches
// has been painted, children and all, and prints when that was on standard output, as "painted"
// and the nanoseconds since the epoch (the clock `date +%s%N` reads). That moment ends start-up;
// the benchmark measures it apart from the time the program then takes to tear itself down.
class QuitWhenPainted : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool painted_ = false;
};
