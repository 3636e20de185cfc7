#pragma once
#include <QString>

// The captions of a database's three parts as the database dialog shows them, by their job-file
// keys: "Database Name" for "Database", "Database Type" for "DatabaseTypes", "Connection String"
// for "DSN"; empty for any other key. The one place the dialog (its labels and the names screen
// readers read) and the main window's messages about a job's settings take them from.
QString databasePartCaption(const QString& key);
