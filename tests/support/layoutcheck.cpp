/*
 * Checks a fixed layout one holder at a time. controlsIn picks a holder's direct child controls,
 * checkHolder tests each against the holder's rectangle and against every later sibling, and
 * layoutProblems runs that for the window and for each named, visible control under it.
 */
#include "support/layoutcheck.h"

#include <QWidget>

namespace {
bool isControl(const QWidget* w, const QWidget* window)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && w->isVisibleTo(window);
}

QString placeOf(const QWidget* w, const QRect& r)
{
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QList<const QWidget*> controlsIn(const QWidget* holder, const QWidget* window)
{
    QList<const QWidget*> controls;
    for (const QObject* child : holder->children()) {
        // Separate windows are skipped, since their geometry is not placed in the holder.
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w && !w->isWindow() && isControl(w, window))
            controls.append(w);
    }
    return controls;
}

void checkHolder(const QWidget* holder, const QWidget* window, QStringList& problems)
{
    const QList<const QWidget*> controls = controlsIn(holder, window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect place = controls[i]->geometry();
        // geometry is relative to the parent, so it is compared with the holder's own rect at 0,0.
        if (!holder->rect().contains(place))
            problems.append(QStringLiteral("%1 reaches outside %2").arg(placeOf(controls[i], place),
                                                                        placeOf(holder, holder->rect())));
        // Starting j after i reports each overlapping pair once.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (place.intersects(controls[j]->geometry()))
                problems.append(QStringLiteral("%1 overlaps %2").arg(placeOf(controls[i], place),
                                                                    placeOf(controls[j], controls[j]->geometry())));
        }
    }
}
} // namespace

QStringList layoutProblems(const QWidget* window)
{
    QStringList problems;
    checkHolder(window, window, problems);
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Only controls act as holders, so the children of an unnamed widget are never checked.
        if (!w->isWindow() && isControl(w, window))
            checkHolder(w, window, problems);
    }
    return problems;
}
