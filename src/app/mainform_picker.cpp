// The three buttons that open the folder picker.
#include "app/mainform.h"

#include "picker/pickercommand.h"
#include "picker/pickermode.h"

namespace {
void pick(MainForm& form, const char* pickerMode)
{
    pickFolder(QString::fromLatin1(pickerMode), form.job(), form.services().drives,
               [&form] { form.RefreshControls(); }, &form);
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
