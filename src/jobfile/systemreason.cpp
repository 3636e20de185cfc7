/*
 * Trims the system's error text and strips every full stop at its end.
 */
#include "jobfile/systemreason.h"

QString systemReason(const QString& errorString)
{
    QString reason = errorString.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}
