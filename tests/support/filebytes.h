#pragma once
#include <QByteArray>
#include <QString>

// A file's bytes as they stand; empty when the file cannot be read.
QByteArray readBytes(const QString& path);
// Writes a fixture file whole, creating its folder; a fixture that cannot be written ends the test.
void writeBytes(const QString& path, const QByteArray& bytes = {});
