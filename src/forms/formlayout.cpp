/*
 * Places and sizes widgets from measurements in twips, and centres windows over their parent or
 * the screen.
 */
#include "forms/formlayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void placeInTwips(QWidget* w, int left, int top, int width, int height)
{
    // Each of the four values is rounded to pixels on its own; e.g. 120 twips give (120 + 7) / 15
    // = 8 pixels.
    w->setGeometry(twipsRect(left, top, width, height));
}

void setClientAreaInTwips(QWidget* window, int width, int height)
{
    window->resize(twips(width), twips(height));
}

void centreWindow(QWidget* window)
{
    QRect area;
    // A parent counts only while visible, and then its top-level window's frame is the area;
    // otherwise the primary screen's available area is used. With neither, the window is not
    // moved.
    if (QWidget* owner = window->parentWidget(); owner && owner->isVisible())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isNull())
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}
