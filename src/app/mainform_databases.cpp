// The database commands beside ListDatabases.
#include "app/mainform.h"

#include "databases/databasecommands.h"

namespace {
// Builds a new context for each command from the form's current job, list and prompter. The
// refresh callback holds the form by reference, so the context must not outlive it.
DatabaseCommandContext databaseContext(MainForm& form)
{
    DatabaseCommandContext context;
    context.databases = &form.job().databases();
    context.list = form.ui().ListDatabases;
    context.refresh = [&form] { form.RefreshControls(); };
    context.prompter = form.services().prompter;
    context.messageTitle = form.appInfo().AppTitle;
    context.owner = &form;
    return context;
}
} // namespace

void MainForm::AddDatabase()
{
    openDatabaseDialog(DatabaseDialogMode::Add, databaseContext(*this));
}

void MainForm::EditDatabase()
{
    openDatabaseDialog(DatabaseDialogMode::Edit, databaseContext(*this));
}

void MainForm::RemoveDatabase()
{
    removeSelectedDatabase(databaseContext(*this));
}

// Runs on every selection change of ListDatabases (see connectCommands).
void MainForm::DatabaseListClicked()
{
    enableRemoveForSelection(ui_.ListDatabases, ui_.CommandRemoveDatabase);
}
