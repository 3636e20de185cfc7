#pragma once
#include <QString>

// The job file joins all names, all types and all connection strings with "|", so a "|" inside one
// of them would split it into two entries when the job is read back. Such texts are refused rather
// than changed, so what the user typed is never altered behind their back.
enum class DatabaseTextField { None, Name, ConnectionString };

struct DatabaseTextProblem {
    DatabaseTextField field = DatabaseTextField::None; // the first field that cannot be stored
    QString message;                                    // for the user; empty when both can be
};

DatabaseTextProblem checkDatabaseTexts(const QString& name, const QString& connectionString);
