/*
 * Maps a job-file key to its caption by a linear search of a three-row table.
 */
#include "databases/databasecaptions.h"

namespace {
struct DatabasePart {
    const char* key;
    const char* caption;
};

constexpr DatabasePart kDatabaseParts[] = {
    {"Database", "Database Name"},
    {"DatabaseTypes", "Database Type"},
    {"DSN", "Connection String"},
};
} // namespace

QString databasePartCaption(const QString& key)
{
    // The comparison is exact and case-sensitive, so "dsn" finds nothing and gets the empty
    // result.
    for (const DatabasePart& part : kDatabaseParts) {
        if (key == QLatin1String(part.key))
            return QString::fromLatin1(part.caption);
    }
    return {};
}
