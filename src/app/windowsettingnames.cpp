/*
 * Turns a setting's key into the caption a message shows: the job field's control first, then the
 * database captions, and otherwise the key itself.
 */
#include "app/windowsettingnames.h"

#include "databases/databasecaptions.h"
#include "job/jobfields.h"

#include <QWidget>

namespace {
QString captionOf(const QWidget* window, const QString& key)
{
    for (const FieldInfo& info : allFields()) {
        if (key != QLatin1String(info.key))
            continue;
        // The field's first control supplies the caption, so without it the key stands.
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
