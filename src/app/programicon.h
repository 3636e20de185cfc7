#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <climits>
#include <future>

// The program's icon at every size it is drawn at, so the title bar, the taskbar and Alt+Tab each
// get a sharp one. Its images are decoded in a thread of their own, while the main window is built.
std::future<QList<QImage>> decodeProgramIcon();

// The largest size a title bar or a taskbar shows at the usual scale.
constexpr int kLargestTaskbarIcon = 48;

// The icon made of the decoded images no larger than the size given.
QIcon programIcon(const QList<QImage>& images, int largestSize = INT_MAX);
