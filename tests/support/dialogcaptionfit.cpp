#include "support/dialogcaptionfit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// Room a push button keeps beside its text: the style's margin on each side and its frame.
int buttonPadding(const QWidget* w)
{
    return 2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) + 4;
}

// Room a drop-down list keeps beside its row text: the arrow, frame and text margins.
int comboPadding(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w) + 8;
}

void check(QStringList& out, const QWidget* w, int needed)
{
    if (needed > w->width())
        out.append(QStringLiteral("%1 %2>%3").arg(w->objectName()).arg(needed).arg(w->width()));
}
} // namespace

QStringList captionsThatDoNotFit(const QWidget* root)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>())
        check(out, label, label->fontMetrics().horizontalAdvance(label->text()));
    for (const QPushButton* button : root->findChildren<QPushButton*>()) {
        check(out, button,
              button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))) + buttonPadding(button));
    }
    for (const QComboBox* combo : root->findChildren<QComboBox*>()) {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = qMax(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        check(out, combo, widest + comboPadding(combo));
    }
    return out;
}
