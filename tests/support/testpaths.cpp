/*
 * Returns folder paths that were fixed at compile time from VARNEL_SOURCE_DIR and
 * VARNEL_BINARY_DIR.
 */
#include "support/testpaths.h"

QString testDataFolder()
{
    return QStringLiteral(VARNEL_SOURCE_DIR "/tests/data");
}

QString sourceFolder()
{
    return QStringLiteral(VARNEL_SOURCE_DIR);
}

QString buildFolder()
{
    return QStringLiteral(VARNEL_BINARY_DIR);
}
