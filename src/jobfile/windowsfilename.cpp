/*
 * Says why Windows cannot use a name for a file. It checks each character in order, then the part
 * before the first dot against the reserved device names, and returns the first problem it finds.
 */
#include "jobfile/windowsfilename.h"

#include "text/codepage.h"

namespace {
const QString kForbidden = QStringLiteral("<>:\"/\\|?*");

bool isDeviceDigit(QChar c)
{
    // Besides 0-9, the superscript digits one, two and three also count as digits of a device
    // name.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(0x00B9) || c == QChar(0x00B2)
           || c == QChar(0x00B3);
}

// The device a name stands for ("COM1"), or an empty text. Windows looks only at what comes before
// the first dot.
QString deviceNamed(const QString& fileName)
{
    // Only the text before the first dot is compared, in capitals: "Com1.backup.ini" gives "COM1".
    const QString base = fileName.section(QLatin1Char('.'), 0, 0).toUpper();
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (base == QLatin1String(device))
            return base;
    }
    const bool port = base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"));
    // Exactly four characters, so "COM10" or "LPTX" is not a device.
    if (port && base.size() == 4 && isDeviceDigit(base[3]))
        return base;
    return {};
}
} // namespace

QString windowsFileNameProblem(const QString& fileName)
{
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName[i];
        // A forbidden character is reported before any control character that comes later in the
        // name.
        if (kForbidden.contains(c))
            return QStringLiteral("Windows does not allow the character \"%1\" in a file name").arg(c);
        if (c.unicode() < 0x20)
            return QStringLiteral("Windows does not allow the control character %1 in a file name")
                .arg(describeCharacter(fileName, i));
    }
    // The device check runs only once every character has passed.
    if (const QString device = deviceNamed(fileName); !device.isEmpty())
        return QStringLiteral("Windows keeps the name \"%1\" for the device %2").arg(fileName, device);
    return {};
}
