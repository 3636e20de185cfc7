#pragma once
#include <QString>

class HelpViewer;
class QWidget;

// Documentation: the user guide, Varnel.chm, handed to the help viewer, which says a failure to
// open it in a message box.

// "Varnel.chm" in the program folder, joined with the platform's separator.
QString helpFilePath(const QString& programFolder);

void openDocumentation(HelpViewer& help, QWidget* caller, const QString& programFolder);
