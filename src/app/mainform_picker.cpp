// The three buttons that open the folder picker.
#include "app/mainform.h"

#include "picker/pickercommand.h"
#include "picker/pickermode.h"

namespace {
void pick(MainForm& form, const char* pickerMode)
{
    const PickerWiring wiring{form.services().drives, form.services().prompter, form.appInfo().AppTitle,
                              [&form] { form.RefreshControls(); }};
    pickFolder(QString::fromLatin1(pickerMode), form.job(), wiring, &form);
}
} // namespace

void MainForm::AddInputFolder()
{
    pick(*this, kPickInputFolder);
}

void MainForm::AddComponentFolder()
{
    pick(*this, kPickComponentFolder);
}

void MainForm::ChooseOutputFolder()
{
    pick(*this, kPickOutputFolder);
}
