#pragma once
#include <QStringList>

class QWidget;

// The one rule for whether a caption fits its control, for every window: the caption (or a drop-down
// list's widest row) must fit the part of the control that can be seen (a sibling placed over its
// right part hides that part), and its line must fit the control's height.
struct CaptionFit {
    QStringList misfits; // objectName (or caption) and sizes of each control that fails, e.g. "CommandAdd 80>73"
    int checked = 0;     // captioned controls looked at
};
CaptionFit checkCaptions(const QWidget* root);

// checkCaptions(root).misfits
QStringList captionsThatDoNotFit(const QWidget* root);
