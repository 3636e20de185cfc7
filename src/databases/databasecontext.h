#pragma once
#include <QString>
#include <functional>

class DatabaseList;
class Prompter;
class QListWidget;
class QWidget;

// Whether the database dialog adds an entry or edits the selected one.
enum class DatabaseDialogMode { Add, Edit };

// What the database dialog and commands work on: the job's databases, the main window's list that
// shows them, and the main window's refresh. The dialog reads the selected row from the list.
struct DatabaseCommandContext {
    DatabaseList* databases = nullptr;
    QListWidget* list = nullptr;    // ListDatabases
    std::function<void()> refresh;  // RefreshControls
    Prompter* prompter = nullptr;   // tells the user why a text cannot be stored
    QString messageTitle;           // AppTitle, the title of that message
    QWidget* owner = nullptr;       // the main window, over which the dialog is modal
};

// The selected row of a list box, -1 when none is selected.
int selectedRow(const QListWidget* list);
// The database entry shown on the list's selected row, -1 when no row (or no entry) is selected.
// Entries with an empty name are not listed, so the row alone is not the entry's index.
int selectedDatabaseIndex(const DatabaseCommandContext& context);
