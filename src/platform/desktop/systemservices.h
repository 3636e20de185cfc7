#pragma once
#include "platform/services.h"

#include <memory>

// The real implementations of Services for the platform the program runs on.
class SystemServices {
public:
    explicit SystemServices(const QString& programFolder);
    ~SystemServices();
    const Services& services() const { return services_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Services services_;
};
