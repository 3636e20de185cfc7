#pragma once
#include <QByteArray>
#include <QString>

// Job files and logs are 8-bit text in the system's code page: the ANSI code page on Windows, the
// locale's encoding (UTF-8) elsewhere. Text that is not valid in that encoding is read as
// Windows-1252, so a file written on Windows keeps every character.
QString decodeAnsiText(const QByteArray& bytes);
QByteArray encodeAnsiText(const QString& text);
// Windows-1252 on its own, for tests and for callers that already know the encoding.
QString decodeWindows1252(const QByteArray& bytes);
