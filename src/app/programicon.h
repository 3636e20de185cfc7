#pragma once

#include <QIcon>

// The program's icon at every size it is drawn at, so the title bar, the taskbar and Alt+Tab each
// get a sharp one. The sizes a title bar and a taskbar show are built into the program as pixels
// and cost nothing to make; the 256 px one is decoded from its PNG, so it is best added after the
// first paint.

// The icon at the sizes a title bar and a taskbar show (16, 24, 32 and 48 px).
QIcon taskbarProgramIcon();

// The icon at every size, 256 px included.
QIcon programIcon();

// One of the built-in sizes: size × size pixels, four bytes each (B, G, R, A, straight alpha).
struct BuiltInIconImage {
    int size;
    const unsigned char* pixels;
};
extern const BuiltInIconImage kBuiltInIconImages[4]; // made from resources/varnel.svg by the build
