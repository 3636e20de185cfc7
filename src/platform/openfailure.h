#pragma once
#include <QString>

class Prompter;
class QWidget;

// The message shown when `target` (a file path or an address) could not be opened, with the reason
// in the system's words.
QString couldNotOpenMessage(const QString& target, const QString& reason);
// Says so in a message box titled "Varnel", so that the user can open it by hand.
void reportCouldNotOpen(Prompter& prompter, QWidget* parent, const QString& target, const QString& reason);
