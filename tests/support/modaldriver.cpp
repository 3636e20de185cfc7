#include "support/modaldriver.h"

#include <QApplication>
#include <QDialog>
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
