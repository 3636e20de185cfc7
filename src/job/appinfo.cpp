/*
 * Fills the program's constants once. The upgrade address carries the product code and the version
 * as query values.
 */
#include "job/appinfo.h"

#include "productversion.h"

namespace {
const QString kVendorSite = QStringLiteral("https://www.example.com");
}

AppInfo InitialiseSettings()
{
    AppInfo info;
    info.AppTitle = QStringLiteral("Varnel");
    info.AppVersion = QStringLiteral(VARNEL_VERSION);
    info.ProductCode = QStringLiteral("Varnel");
    info.ProductPageUrl = kVendorSite + QStringLiteral("/w/Products.Varnel.asp");
    // Reads info.ProductCode and info.AppVersion, so both must be set before this line.
    info.UpgradeUrl = kVendorSite + QStringLiteral("/w/Upgrades.asp?Code=") + info.ProductCode
                      + QStringLiteral("&Version=") + info.AppVersion;
    info.AppDescription = QStringLiteral(VARNEL_COPYRIGHT);
    return info;
}
