// The floors for start-up, compared with the configurator by startup.sh. Each is built the way the
// configurator builds its window and ends as soon as it has been shown and painted:
//   startup_floor          a bare Qt window of the main window's size;
//   startup_floor --menu   a bare Qt main window of that size with a menu bar and one line edit,
//                          the least a window like the configurator's can show.
#include "app/afterfirstpaint.h"
#include "app/mainformui.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <cstring>

namespace {
// The main window's size: its client area, as its layout gives it, and a menu bar's height above it.
constexpr int kMenuBarHeight = 19;

void showMenuAndEdit(QMainWindow& window)
{
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    auto* client = new QWidget(&window);
    auto* edit = new QLineEdit(client);
    edit->setGeometry(80, 16, 481, 25);
    window.setCentralWidget(client);
    edit->setFocus();
}

void showAtSize(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(mainFormClientSize() + QSize(0, kMenuBarHeight));
    quitWhenPainted(&window);
    window.show();
}
} // namespace

int main(int argc, char* argv[])
{
    const bool menuAndEdit = argc > 1 && std::strcmp(argv[1], "--menu") == 0;
    QApplication app(argc, argv);
    if (menuAndEdit) {
        QMainWindow window;
        showMenuAndEdit(window);
        showAtSize(window);
        return app.exec();
    }
    QWidget window;
    showAtSize(window);
    return app.exec();
}
