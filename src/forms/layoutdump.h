#pragma once
#include <QByteArray>
#include <QString>

class QApplication;
class QObject;
class QWidget;

// Where the named controls of a window lie, as JSON, in pixels relative to the window's client area
// (a main window's central widget, else the window itself):
//   {"window": "MainForm", "client": [w, h], "controls": {"TextProjectName": [x, y, w, h], ...}}
QByteArray windowLayoutJson(const QWidget* window);

// From now on, writes the layout of every window of the program into `folder` as
// "<objectName>.json" when the window is shown, for journeys that cannot ask the program where its
// controls are (the Windows build under wine, whose windows no accessibility bus sees): they click
// where the program itself placed the controls from its layout tables. Returns the watcher, owned
// by `app`; deleting it stops the writing.
QObject* writeWindowLayoutsWhenShown(QApplication& app, const QString& folder);
