/*
 * Reads and writes whole test files. A failed read gives empty bytes, while a failed open, write
 * or flush stops the test process through qFatal.
 */
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}
