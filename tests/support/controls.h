#pragma once
#include "run/completionwatch.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

// A control of a window, found by its objectName as the journeys and screen readers find it; a
// control that is missing or of another kind stops the test program, naming it.
template <typename Control>
Control* control(const QObject* window, const char* name)
{
    Control* found = window->findChild<Control*>(QLatin1String(name));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window->objectName()), Control::staticMetaObject.className(), name);
    return found;
}

// The completion watch's timer (TimerTWU), whose interval and state the run's steps are seen by.
inline QTimer* watchTimer(const CompletionWatch& watch)
{
    return control<QTimer>(&watch, "TimerTWU");
}
