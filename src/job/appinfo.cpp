#include "job/appinfo.h"

namespace {
const QString kVendorSite = QStringLiteral("https://www.example.com");
}

AppInfo InitialiseSettings()
{
    AppInfo info;
    info.AppTitle = QStringLiteral("Varnel");
    info.AppVersion = QStringLiteral("10.2");
    info.ProductCode = QStringLiteral("Varnel");
    info.ProductPageUrl = kVendorSite + QStringLiteral("/w/Products.Varnel.asp");
    info.UpgradeUrl = kVendorSite + QStringLiteral("/w/Upgrades.asp?Code=") + info.ProductCode
                      + QStringLiteral("&Version=") + info.AppVersion;
    info.AppDescription = QStringLiteral("Copyright (C) 2026 the Varnel developers. All rights reserved.");
    return info;
}
