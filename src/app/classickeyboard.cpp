/*
 * An application-wide event filter. When a push button is polished it loses auto-default. On a key
 * press, a focused button takes Return, and a list with nothing selected takes Down or Up onto its
 * first row. Returning true consumes the key before the widget sees it.
 */
#include "app/classickeyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

void ClassicKeyboard::install(QApplication& app)
{
    // The filter is created with the application as parent, so a direct child of that type shows
    // it is already installed.
    if (!app.findChild<ClassicKeyboard*>(QString(), Qt::FindDirectChildrenOnly))
        app.installEventFilter(new ClassicKeyboard(&app));
}

bool ClassicKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Qt's dialogs make a focused button, or the first one, the default; ours have none.
        if (auto* button = qobject_cast<QPushButton*>(watched))
            button->setAutoDefault(false);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (auto* button = qobject_cast<QPushButton*>(watched))
            return pressOnReturn(button, key);
        if (auto* view = qobject_cast<QAbstractItemView*>(watched))
            return selectFirstRow(view, key);
    }
    return QObject::eventFilter(watched, event);
}

bool ClassicKeyboard::pressOnReturn(QPushButton* button, const QKeyEvent* key)
{
    const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier; masking it off lets that key count as a plain
    // Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Held down, the key presses once: a repeat could open the same dialog again and again.
    if (!returnKey || modifiers != Qt::NoModifier || key->isAutoRepeat() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool ClassicKeyboard::selectFirstRow(QAbstractItemView* view, const QKeyEvent* key)
{
    // Any modifier, such as Shift, leaves the key to Qt's own handling.
    if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) || key->modifiers() != Qt::NoModifier)
        return false;
    QItemSelectionModel* selection = view->selectionModel();
    const QAbstractItemModel* model = view->model();
    if (!selection || !model || selection->hasSelection() || view->selectionMode() == QAbstractItemView::NoSelection
        || model->rowCount(view->rootIndex()) == 0)
        return false;
    const QModelIndex first = model->index(0, 0, view->rootIndex());
    // Making the first index current and selecting its whole row means the next Down steps on to
    // the second row.
    selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(first);
    return true;
}
