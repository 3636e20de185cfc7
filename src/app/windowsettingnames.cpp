#include "app/windowsettingnames.h"

#include "job/jobfields.h"

#include <QWidget>

namespace {
// As the database dialog captions them (databases/databasedialog.cpp).
QString databasePartCaption(const QString& key)
{
    if (key == QLatin1String("Database"))
        return QStringLiteral("Database Name");
    if (key == QLatin1String("DatabaseTypes"))
        return QStringLiteral("Database Type");
    if (key == QLatin1String("DSN"))
        return QStringLiteral("Connection String");
    return {};
}

QString captionOf(const QWidget* window, const QString& key)
{
    for (const FieldInfo& info : allFields()) {
        if (key != QLatin1String(info.key))
            continue;
        const auto* control = window->findChild<const QWidget*>(QString::fromLatin1(info.controls[0]));
        return control ? control->accessibleName() : key;
    }
    const QString database = databasePartCaption(key);
    return database.isEmpty() ? key : database;
}
} // namespace

SettingNames windowSettingNames(const QWidget* window)
{
    return {[window](const QString& key) { return captionOf(window, key); }};
}
