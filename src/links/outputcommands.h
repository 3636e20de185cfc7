#pragma once
#include <QString>

class HelpViewer;
class QWidget;
class Shell;
struct AppInfo;

// The commands that take the user out of the configurator: each hands a path or address to the
// shell or the help viewer and carries on; a failure to open is said by them, in a message box.

// "<OutputFolder>/Default.htm", from the output folder's text as it stands, made absolute against the
// working folder as View Log and the enabled states resolve the same folder: an opener cannot place
// a relative file.
QString outputEntryPage(const QString& outputFolder);
// "Varnel.chm" in the program folder, joined with the platform's separator.
QString helpFilePath(const QString& programFolder);
// ProductPageUrl + "?FROM=" + ProductCode + AppVersion + the About box's referrer tag.
QString productPageLinkAddress(const AppInfo& info);

void viewOutput(Shell& shell, QWidget* owner, const QString& outputFolder);
void openDocumentation(HelpViewer& help, QWidget* caller, const QString& programFolder);
void checkForUpdates(Shell& shell, QWidget* owner, const AppInfo& info);
