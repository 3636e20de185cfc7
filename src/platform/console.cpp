/*
 * Quotes the program path and puts the arguments after one space.
 */
#include "platform/console.h"

QString windowsCommandLine(const QString& program, const QString& windowsArguments)
{
    const QChar quote(34);
    return quote + program + quote + QLatin1Char(' ') + windowsArguments;
}
