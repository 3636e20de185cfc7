/*
 * Reads the list box's selection and maps it to a database entry through the list's listed-row
 * numbering.
 */
#include "databases/databasecontext.h"

#include "job/databaselist.h"

#include <QListWidget>

int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

int selectedDatabaseIndex(const DatabaseCommandContext& context)
{
    return context.databases->indexOfListedRow(selectedRow(context.list));
}
