/*
 * Builds the product page address with its referrer query and opens the upgrade address through
 * the shell.
 */
#include "links/productpages.h"

#include "job/appinfo.h"
#include "platform/shell.h"

QString productPageLinkAddress(const AppInfo& info)
{
    return info.ProductPageUrl + QStringLiteral("?FROM=") + info.ProductCode + info.AppVersion
           + QLatin1String(kAboutReferrerTag);
}

void checkForUpdates(Shell& shell, QWidget* owner, const AppInfo& info)
{
    shell.open(owner, info.UpgradeUrl);
}
