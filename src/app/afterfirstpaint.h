#pragma once

#include <functional>

class QWidget;

// Runs `then` once the window has been painted for the first time, children and all (they paint
// after it, before the event loop turns again).
void afterFirstPaint(QWidget* window, std::function<void()> then);

// For start-up measurements (VARNEL_QUIT_WHEN_SHOWN): once the window has been painted, prints
// "painted" and the nanoseconds since the epoch (the clock `date +%s%N` reads) on standard output,
// the end of start-up, then ends the program when what waited for the paint has run too.
void quitWhenPainted(QWidget* window);
