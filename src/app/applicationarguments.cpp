/*
 * Builds QApplication's argv from the program's own pointers and, on Windows unless a platform was
 * already chosen, adds the FreeType platform option.
 */
#include "app/applicationarguments.h"

#include <QtGlobal>

#include <cstring>

#ifdef Q_OS_WIN
namespace {
bool platformChosen(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}
} // namespace
#endif

ApplicationArguments::ApplicationArguments(int argc, char* argv[])
{
    pointers_.assign(argv, argv + argc);
#ifdef Q_OS_WIN
    if (!platformChosen(argc, argv))
        pointers_.insert(pointers_.begin() + 1, {platformOption_.data(), platformValue_.data()});
#endif
    argc_ = int(pointers_.size());
    pointers_.push_back(nullptr); // argv ends with a null pointer
}
