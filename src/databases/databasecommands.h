#pragma once
#include "databases/databasecontext.h"

class QPushButton;

// "Add New" and "Edit Selected": open DatabaseDialog modally in the given DatabaseDialogMode.
void openDatabaseDialog(DatabaseDialogMode mode, const DatabaseCommandContext& context);
// "Remove Selected": removes the entry shown on the selected row, without asking, then refreshes.
void removeSelectedDatabase(const DatabaseCommandContext& context);
// A click on the list: "Remove Selected" is usable exactly while a row is selected.
void enableRemoveForSelection(const QListWidget* list, QPushButton* removeButton);
