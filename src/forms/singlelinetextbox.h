#pragma once

class QLineEdit;

// Makes `box` a single-line text box as the job needs it: it holds text of any length (a line edit
// otherwise cuts text at 32,767 characters) and drops line breaks as text arrives, typed, pasted,
// dropped or set by the program, so a pasted "C:\work\r\n" becomes "C:\work".
void makeSingleLineTextBox(QLineEdit* box);
