#include "app/programicon.h"

#include <QPixmap>
#include <QString>

std::future<QList<QImage>> decodeProgramIcon()
{
    return std::async(std::launch::async, [] {
        QList<QImage> images;
        for (const int size : {16, 24, 32, 48, 256})
            images.append(QImage(QStringLiteral(":/varnel-%1.png").arg(size)));
        return images;
    });
}

// Each size is kept in the format the window system is handed (straight alpha): QIcon::addFile()
// would decode each file again and keep a premultiplied copy that has to be converted back.
QIcon programIcon(const QList<QImage>& images, int largestSize)
{
    QIcon icon;
    for (const QImage& image : images) {
        if (image.width() <= largestSize)
            icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}
