#pragma once
#include <QString>

// The values of PickerMode: which field of the main window the chosen folder goes to.
inline constexpr char kPickInputFolder[] = "InputFolder";
inline constexpr char kPickComponentFolder[] = "ComponentFolder";
inline constexpr char kPickOutputFolder[] = "OutputFolder";

// The picker's caption when it opens in the given mode; empty for a mode it does not know.
QString pickerCaption(const QString& pickerMode);
