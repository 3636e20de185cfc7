#pragma once
#include "platform/services.h"

#include <memory>

// The real implementations of Services for the platform the program runs on.
class SystemServices {
public:
    SystemServices(const QString& programFolder, const QString& guideFolder);
    ~SystemServices();
    const Services& services() const { return services_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Services services_;
};
