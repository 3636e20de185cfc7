#include "platform/systemservices.h"

#include "platform/prompter.h"

// Each member is the real implementation of one service; tests use fakes instead.
struct SystemServices::Impl {
    MessageBoxPrompter prompter;
};

SystemServices::SystemServices(const QString& programFolder) : impl_(std::make_unique<Impl>())
{
    services_.programFolder = programFolder;
    services_.prompter = &impl_->prompter;
}

SystemServices::~SystemServices() = default;
