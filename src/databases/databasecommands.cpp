/*
 * Carries out the main window's database commands on a DatabaseCommandContext: opening the dialog,
 * removing the selected entry, and enabling Remove by the list's selection.
 */
#include "databases/databasecommands.h"

#include "databases/databasedialog.h"
#include "job/databaselist.h"

#include <QListWidget>
#include <QPushButton>

void openDatabaseDialog(DatabaseDialogMode mode, const DatabaseCommandContext& context)
{
    DatabaseDialog dialog(mode, context, context.owner);
    dialog.exec();
}

void removeSelectedDatabase(const DatabaseCommandContext& context)
{
    const int row = selectedRow(context.list);
    // The selected row counts listed rows, not entry indices. With no row selected (-1), nothing
    // is removed, but refresh still runs.
    if (row == 0 && context.list->count() == 1)
        context.databases->ClearDatabases(); // unlisted entries (empty names) go with the last row
    else if (row >= 0)
        context.databases->RemoveDatabase(selectedDatabaseIndex(context));
    if (context.refresh)
        context.refresh();
}

void enableRemoveForSelection(const QListWidget* list, QPushButton* removeButton)
{
    removeButton->setEnabled(selectedRow(list) >= 0);
}
