#pragma once
#include <QRect>
#include <QString>

class QWidget;

// Window layouts are given in twips (1440 to the inch); at 96 logical pixels to the inch that is 15
// twips to the pixel. Qt scales logical pixels on high-density screens.
inline constexpr int kTwipsPerPixel = 15;
constexpr int twips(int t) { return (t + kTwipsPerPixel / 2) / kTwipsPerPixel; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
void placeInTwips(QWidget* w, int left, int top, int width, int height);
// Gives a window a fixed-layout client area of the given size; the window itself stays resizable.
void setClientAreaInTwips(QWidget* window, int width, int height);
// Centres a window on its parent (or on the screen when it has none).
void centreWindow(QWidget* window);

// Creates a control of type T named `name` at its place in twips.
template <typename T>
T* makeControlInTwips(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    placeInTwips(w, left, top, width, height);
    return w;
}
