#include "support/captionfit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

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

// Room a frame keeps beside its title: the frame's corner on each side.
constexpr int kGroupBoxPadding = 16;

// How much of a control can be seen: a sibling placed over its right part hides that part.
int visibleWidth(const QWidget* w)
{
    int right = w->geometry().right() + 1;
    if (const QWidget* parent = w->parentWidget()) {
        for (const QObject* o : parent->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(o);
            if (sibling && sibling != w && sibling->x() > w->x() && sibling->geometry().intersects(w->geometry()))
                right = std::min(right, sibling->x());
        }
    }
    return right - w->x();
}

QString nameOf(const QWidget* w, const QString& caption)
{
    return w->objectName().isEmpty() ? caption : w->objectName();
}

void need(CaptionFit& fit, const QWidget* w, const QString& caption, const char* what, int needed, int room)
{
    if (needed > room)
        fit.misfits.append(QStringLiteral("%1 %2%3>%4").arg(nameOf(w, caption), QLatin1String(what)).arg(needed).arg(room));
}

void checkLabel(CaptionFit& fit, const QLabel* label, int width)
{
    if (label->wordWrap())
        need(fit, label, label->text(), "h", label->heightForWidth(width), label->height());
    else
        need(fit, label, label->text(), "", label->fontMetrics().horizontalAdvance(label->text()), width);
    need(fit, label, label->text(), "h", label->fontMetrics().height(), label->height());
}

void checkButton(CaptionFit& fit, const QAbstractButton* button, int width)
{
    const QString text = button->text();
    if (qobject_cast<const QPushButton*>(button)) {
        const int advance = button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        need(fit, button, text, "", advance + buttonPadding(button), width);
        return;
    }
    // Check boxes and option buttons: their indicator and text; the indicator may overhang a pixel.
    need(fit, button, text, "", button->sizeHint().width(), width);
    need(fit, button, text, "h", button->fontMetrics().height(), button->height() + 1);
}

void checkCombo(CaptionFit& fit, const QComboBox* combo, int width)
{
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    need(fit, combo, combo->currentText(), "", widest + comboPadding(combo), width);
}

// Checks w if it has a caption; false if it has none.
bool checkOne(CaptionFit& fit, const QWidget* w)
{
    const int width = visibleWidth(w);
    if (const auto* label = qobject_cast<const QLabel*>(w))
        checkLabel(fit, label, width);
    else if (const auto* box = qobject_cast<const QGroupBox*>(w))
        need(fit, box, box->title(), "", box->fontMetrics().horizontalAdvance(box->title()) + kGroupBoxPadding, width);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        checkButton(fit, button, width);
    else if (const auto* combo = qobject_cast<const QComboBox*>(w))
        checkCombo(fit, combo, width);
    else
        return false;
    return true;
}
} // namespace

CaptionFit checkCaptions(const QWidget* root)
{
    CaptionFit fit;
    for (const QWidget* w : root->findChildren<QWidget*>())
        fit.checked += checkOne(fit, w) ? 1 : 0;
    return fit;
}

QStringList captionsThatDoNotFit(const QWidget* root)
{
    return checkCaptions(root).misfits;
}
