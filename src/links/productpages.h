#pragma once
#include <QString>

class QWidget;
class Shell;
struct AppInfo;

// The product's pages on the web, handed to the shell, which says a failure to open one in a
// message box: the product page the About box links to, and the upgrade page of Check for Updates.

// ProductPageUrl + "?FROM=" + ProductCode + AppVersion + the About box's referrer tag.
QString productPageLinkAddress(const AppInfo& info);

void checkForUpdates(Shell& shell, QWidget* owner, const AppInfo& info);
