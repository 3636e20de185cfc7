#include "picker/pickermode.h"

QString pickerCaption(const QString& pickerMode)
{
    if (pickerMode == QLatin1String(kPickInputFolder))
        return QStringLiteral("Select Input Folder");
    if (pickerMode == QLatin1String(kPickOutputFolder))
        return QStringLiteral("Select Output Folder");
    if (pickerMode == QLatin1String(kPickComponentFolder))
        return QStringLiteral("Select Component Folder");
    return {};
}
