#include "platform/desktop/systemservices.h"

#include "platform/desktop/messageboxprompter.h"
#include "platform/desktop/systemconsole.h"
#include "platform/desktop/systemdrives.h"
#include "platform/desktop/systemshell.h"

// Each member is the real implementation of one service; tests use fakes instead.
struct SystemServices::Impl {
    MessageBoxPrompter prompter;
    SystemConsole console;
    SystemDriveSource drives;
    // Failures to open are reported in message boxes, so the shell needs the prompter.
#ifdef Q_OS_WIN
    SystemShell shell{prompter};
    SystemHelpViewer help{prompter};
#else
    DesktopOpener opener;
    SystemShell shell{opener, prompter};
    SystemHelpViewer help{opener, prompter, desktopHasChmViewer};
#endif
};

SystemServices::SystemServices(const QString& programFolder, const QString& guideFolder)
    : impl_(std::make_unique<Impl>())
{
    services_.programFolder = programFolder;
    services_.guideFolder = guideFolder;
    services_.prompter = &impl_->prompter;
    services_.console = &impl_->console;
    services_.drives = &impl_->drives;
    services_.shell = &impl_->shell;
    services_.help = &impl_->help;
}

SystemServices::~SystemServices() = default;
