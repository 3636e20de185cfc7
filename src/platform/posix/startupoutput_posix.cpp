#include "platform/startupoutput.h"

#include <cstdio>

bool hasStandardOutput()
{
    return true;
}

void showStartupMessage(const QString& title, const QString& text)
{
    std::fputs(qPrintable(title + QStringLiteral(": ") + text + QLatin1Char('\n')), stderr);
}
