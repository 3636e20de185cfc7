#pragma once
#include <QString>

// The program's constants, set once at start-up by InitialiseSettings().
struct AppInfo {
    QString AppTitle;
    QString AppVersion;
    QString ProductCode;
    QString ProductPageUrl;
    QString UpgradeUrl;
    QString AppDescription;
};

// Tag appended to the product page address so the web site can tell the visit came from the About box.
inline constexpr char kAboutReferrerTag[] = "AboutBox";

AppInfo InitialiseSettings();
