#include "app/commandline.h"

std::optional<int> runCommandLine(const QStringList& arguments, const QString& /*programFolder*/)
{
    if (arguments.size() <= 1)
        return std::nullopt;
    return std::nullopt;
}
