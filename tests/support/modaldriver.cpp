#include "support/modaldriver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

ModalOutcome driveModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act)
{
    ModalOutcome outcome;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        look.stop();
        outcome.shown = true;
        // Keys go to the focus widget, which a window only has once it is active; act() runs
        // either way, and its own checks fail if the dialog never got the focus.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog, 2000);
        act(dialog);
        if (dialog->isVisible()) {
            outcome.leftOpen = true;
            dialog->reject();
        }
    });
    look.start();
    open();
    look.stop();
    return outcome;
}
