#pragma once
#include "picker/pickermode.h"

#include <QString>
#include <functional>

class DriveSource;
class JobSettings;
class Prompter;
class QWidget;

// Opens the folder picker modally in the given PickerMode. On OK the chosen folder is appended to
// the job's input or component folders (then refresh runs) or replaces its output folder; Cancel
// and the close box change nothing. The prompter shows why a folder is refused, titled messageTitle.
struct PickerWiring {
    const DriveSource* drives = nullptr;
    Prompter* prompter = nullptr;
    QString messageTitle;
    std::function<void()> refresh;
};
void pickFolder(PickerMode mode, JobSettings& job, const PickerWiring& wiring, QWidget* owner);
// What OK does with the chosen folder in each mode; a picker without a current folder gives none.
void applyPickedFolder(PickerMode mode, const QString& folder, JobSettings& job,
                       const std::function<void()>& refresh);
