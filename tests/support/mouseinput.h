#pragma once
#include <QPoint>

class QWidget;

// A double click at `pos` in `widget`, as the window system delivers one: press, release, then the
// second press, delivered as a press followed by a double click, and its release. QTest's own
// mouseDClick sends the double click alone, without the presses that come before it.
void doubleClick(QWidget* widget, QPoint pos);
