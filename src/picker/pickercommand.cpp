/*
 * Runs the folder picker modally, and only on OK does applyPickedFolder write the folder into the
 * job. It replaces the output folder, or appends to the input or component folders.
 */
#include "picker/pickercommand.h"

#include "job/jobsettings.h"
#include "picker/folderpickerdialog.h"

void pickFolder(PickerMode mode, JobSettings& job, const PickerWiring& wiring, QWidget* owner)
{
    FolderPickerDialog picker(mode, wiring.drives, owner);
    picker.setPrompter(wiring.prompter, wiring.messageTitle);
    if (picker.exec() == QDialog::Accepted)
        applyPickedFolder(mode, picker.chosenFolder(), job, wiring.refresh);
}

void applyPickedFolder(PickerMode mode, const QString& folder, JobSettings& job,
                       const std::function<void()>& refresh)
{
    // An empty folder changes nothing and skips refresh too.
    if (folder.isEmpty())
        return;
    if (mode == PickerMode::OutputFolder) {
        job.setText(Field::OutputFolder, folder);
        return;
    }
    job.appendToList(mode == PickerMode::InputFolder ? Field::InputFolder : Field::ComponentPath, folder);
    if (refresh)
        refresh();
}
