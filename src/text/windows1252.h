#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252 with every byte kept: the five bytes it leaves undefined read as the C1 controls of
// the same value, as Windows reads them. Text for an engine whose code page is UTF-8 that is not
// valid UTF-8 (a file written on Windows) reads this way (decodeText), so no byte is lost.
QString decodeWindows1252(const QByteArray& bytes);
