#pragma once
#include <QStringList>

class QWidget;

// What a window laid out at fixed places must achieve beside its captions' fit: every control that
// can be seen lies wholly inside the control that holds it (and so inside the window), and no two
// of them that share a holder cover each other. Qt's own parts (unnamed, or named "qt_...") are not
// controls. Each problem names the controls and their places, e.g.
// "btnClose (608,456 81x25) reaches outside frmViewLog (0,0 693x485)".
QStringList layoutProblems(const QWidget* window);
