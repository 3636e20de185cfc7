#pragma once
#include <QString>

// A folder from a job file made absolute against the program folder. Kept as it is: anything with
// ":" (a drive or URL), a network path ("\\server\share" or "//server/share"), and on POSIX systems a
// path starting with "/". Anything else is joined to the program folder with the native separator.
QString resolveJobFolder(const QString& item, const QString& programFolder);
