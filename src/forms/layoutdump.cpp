/*
 * Writes the named controls of each shown window and their rectangles as JSON. An application-wide
 * event filter sees every Show event and keeps only windows and dialogs that have an object name.
 * It saves windowLayoutJson's output as "<name>.json" in the folder. Rectangles are relative to
 * the client area: a main window's central widget when it has one, else the window itself.
 */
#include "forms/layoutdump.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QSaveFile>

namespace {
QJsonArray rectJson(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

const QWidget* clientArea(const QWidget* window)
{
    const auto* main = qobject_cast<const QMainWindow*>(window);
    // A main window without a central widget uses the whole window.
    return main && main->centralWidget() ? main->centralWidget() : window;
}

// Writes a window's layout as it is shown; a window shown again is written again, unchanged.
class LayoutWriter : public QObject {
public:
    LayoutWriter(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            const Qt::WindowType type = widget->windowType(); // not menus, tooltips or drop-down lists
            if ((type == Qt::Window || type == Qt::Dialog) && !widget->objectName().isEmpty())
                write(widget);
        }
        // The filter only observes: it hands every event on to the base class and consumes none.
        return QObject::eventFilter(watched, event);
    }

private:
    void write(const QWidget* window) const
    {
        // Atomic, so a journey waiting for the file never reads half of it.
        QSaveFile file(QDir(folder_).filePath(window->objectName() + QStringLiteral(".json")));
        // If opening, writing or committing fails, the earlier file stays as it was and only a
        // warning is logged.
        if (!file.open(QIODevice::WriteOnly) || file.write(windowLayoutJson(window)) < 0 || !file.commit())
            qWarning("varnel: cannot write the layout of %s into %s", qPrintable(window->objectName()),
                     qPrintable(folder_));
    }

    QString folder_;
};
} // namespace

QByteArray windowLayoutJson(const QWidget* window)
{
    const QWidget* client = clientArea(window);
    QJsonObject controls;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Skips unnamed widgets and Qt's own "qt_" widgets. Skips widgets outside the client area,
        // such as a main window's menu bar. Skips any later widget whose name is already taken, so
        // the first one found wins.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || controls.contains(name)
            || !client->isAncestorOf(w))
            continue;
        // mapTo gives the widget's top-left in client coordinates; e.g. a button at (5,3) inside a
        // frame at (10,20) is recorded at (15,23).
        controls.insert(name, rectJson(QRect(w->mapTo(client, QPoint(0, 0)), w->size())));
    }
    const QJsonObject layout{{QStringLiteral("window"), window->objectName()},
                             {QStringLiteral("client"), QJsonArray{client->width(), client->height()}},
                             {QStringLiteral("controls"), controls}};
    return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

QObject* writeWindowLayoutsWhenShown(QApplication& app, const QString& folder)
{
    auto* writer = new LayoutWriter(folder, &app);
    // Installed on the application object, so the filter sees the events of every object in the
    // program.
    app.installEventFilter(writer);
    return writer;
}
