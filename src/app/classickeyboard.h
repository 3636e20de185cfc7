#pragma once
#include <QObject>

class QAbstractItemView;
class QApplication;
class QKeyEvent;
class QPushButton;

// Keyboard habits of classic desktop windows, for every window of the program:
// - Return or Enter on a focused button presses it. No button becomes the default by taking the
//   focus, so Return in a text box presses nothing (a button made the default on purpose still is).
// - Down or Up in a list that has rows and nothing selected selects its first row, where Qt would
//   step on to the second.
class ClassicKeyboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Once per application; later calls do nothing.
    static void install(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool pressOnReturn(QPushButton* button, const QKeyEvent* key);
    static bool selectFirstRow(QAbstractItemView* view, const QKeyEvent* key);
};
