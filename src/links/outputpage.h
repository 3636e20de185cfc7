#pragma once
#include <QString>

class QWidget;
class Shell;

// View Output: the entry page of the documentation the engine wrote, handed to the shell, which
// says a failure to open it in a message box.

// "<OutputFolder>/Default.htm", from the output folder's text as it stands, made absolute against the
// working folder as View Log and the enabled states resolve the same folder: an opener cannot place
// a relative file.
QString outputEntryPage(const QString& outputFolder);

void viewOutput(Shell& shell, QWidget* owner, const QString& outputFolder);
