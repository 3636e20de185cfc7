#pragma once
#include <QStringList>

class QWidget;

// The objectNames of the labels, buttons and drop-down lists under root whose caption (or widest
// row) is wider than the control leaves room for, each with the widths, e.g. "CommandAdd 80>73".
QStringList captionsThatDoNotFit(const QWidget* root);
