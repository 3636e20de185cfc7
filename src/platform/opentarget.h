#pragma once
#include <QString>

// True for an address with a scheme ("https:", "mailto:"); a drive letter such as "C:" is none.
bool hasAddressScheme(const QString& document);
// What the system's opener is handed and the user is told of, on every system: an address as it
// stands; a file as its whole path in the system's own form (a relative one taken from the current
// working folder, where the opener would look).
QString openTargetFor(const QString& document);
