// The three buttons that open the folder picker.
#include "app/mainform.h"

#include "picker/pickercommand.h"

namespace {
// Shared by the three folder buttons, which differ only in the PickerMode they pass on.
void pick(MainForm& form, PickerMode mode)
{
    // The callback holds the form by reference and lets pickFolder rerun RefreshControls.
    const PickerWiring wiring{form.services().drives, form.services().prompter, form.appInfo().AppTitle,
                              [&form] { form.RefreshControls(); }};
    pickFolder(mode, form.job(), wiring, &form);
}
} // namespace

void MainForm::AddInputFolder()
{
    pick(*this, PickerMode::InputFolder);
}

void MainForm::AddComponentFolder()
{
    pick(*this, PickerMode::ComponentFolder);
}

void MainForm::ChooseOutputFolder()
{
    pick(*this, PickerMode::OutputFolder);
}
