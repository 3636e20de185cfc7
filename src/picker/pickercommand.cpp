#include "picker/pickercommand.h"

#include "job/jobsettings.h"
#include "picker/frmfilemanager.h"
#include "picker/pickermode.h"

void pickFolder(const QString& pickerMode, JobSettings& job, const PickerWiring& wiring, QWidget* owner)
{
    frmFileManager picker(pickerMode, wiring.drives, owner);
    picker.setPrompter(wiring.prompter, wiring.messageTitle);
    if (picker.exec() == QDialog::Accepted)
        applyPickedFolder(pickerMode, picker.chosenFolder(), job, wiring.refresh);
}

void applyPickedFolder(const QString& pickerMode, const QString& folder, JobSettings& job,
                       const std::function<void()>& refresh)
{
    if (folder.isEmpty())
        return;
    if (pickerMode == QLatin1String(kPickInputFolder) || pickerMode == QLatin1String(kPickComponentFolder)) {
        const Field list = pickerMode == QLatin1String(kPickInputFolder) ? Field::InputFolder : Field::ComponentPath;
        job.appendToList(list, folder);
        if (refresh)
            refresh();
    } else if (pickerMode == QLatin1String(kPickOutputFolder)) {
        job.setText(Field::OutputFolder, folder);
    }
}
