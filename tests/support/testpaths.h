#pragma once
#include <QString>

// Where the tests find what the checkout holds and what the build made. The folders are compiled
// into testpaths.cpp alone, not into each test program: a checkout in another folder then compiles
// the test programs from the compiler cache.
QString testDataFolder(); // tests/data of the checkout
QString sourceFolder();   // the checkout
QString buildFolder();    // the build's top folder
