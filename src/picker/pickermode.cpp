/*
 * Maps each PickerMode to the caption of the picker's window.
 */
#include "picker/pickermode.h"

QString pickerCaption(PickerMode mode)
{
    switch (mode) {
    case PickerMode::InputFolder:
        return QStringLiteral("Select Input Folder");
    case PickerMode::OutputFolder:
        return QStringLiteral("Select Output Folder");
    case PickerMode::ComponentFolder:
        return QStringLiteral("Select Component Folder");
    }
    // Reached only by a value outside the three enumerators.
    Q_UNREACHABLE();
    return {};
}
