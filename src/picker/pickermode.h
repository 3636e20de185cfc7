#pragma once
#include <QString>

// Which field of the main window the chosen folder goes to.
enum class PickerMode { InputFolder, ComponentFolder, OutputFolder };

// The picker's caption when it opens in the given mode.
QString pickerCaption(PickerMode mode);
