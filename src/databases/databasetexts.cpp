/*
 * Refuses names and connection strings that contain "|". The name is checked first, so at most one
 * problem is reported, with a message naming that field.
 */
#include "databases/databasetexts.h"

namespace {
const QChar kSeparator = QLatin1Char('|');

QString messageFor(const QString& what)
{
    // %1 appears twice and both take the field's description.
    return QStringLiteral("The %1 contains the character \"|\". Job files use \"|\" to separate one "
                          "database from the next, so this %1 could not be saved as typed.\n\n"
                          "Please remove the \"|\" characters. A connection string that uses "
                          "|DataDirectory| can give the folder's full path instead.")
        .arg(what);
}
} // namespace

DatabaseTextProblem checkDatabaseTexts(const QString& name, const QString& connectionString)
{
    if (name.contains(kSeparator))
        return {DatabaseTextField::Name, messageFor(QStringLiteral("database name"))};
    if (connectionString.contains(kSeparator))
        return {DatabaseTextField::ConnectionString, messageFor(QStringLiteral("connection string"))};
    // The default problem has field None and an empty message, meaning both texts can be stored.
    return {};
}
