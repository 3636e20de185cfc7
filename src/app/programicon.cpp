#include "app/programicon.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QtEndian>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the built-in pixels are B, G, R, A bytes: ARGB32 on little-endian machines");

// Each size is kept in the format the window system is handed (straight alpha): QIcon::addFile()
// would keep a premultiplied copy that has to be converted back.
QIcon taskbarProgramIcon()
{
    QIcon icon;
    for (const BuiltInIconImage& built : kBuiltInIconImages) {
        const QImage image(built.pixels, built.size, built.size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

QIcon programIcon()
{
    QIcon icon = taskbarProgramIcon();
    icon.addPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/varnel-256.png")), Qt::NoFormatConversion));
    return icon;
}
