#pragma once
#include <QString>

// The engine is a Windows program, so a job file must have a name that Windows can use, on every
// system. Why Windows cannot use `fileName` as a file's name, or an empty text when it can:
//   - a character Windows does not allow in a file name: < > : " / \ | ? * and the control
//     characters U+0001-U+001F (and U+0000);
//   - a name Windows keeps for a device, whatever follows the dot, in any letter case: CON, PRN,
//     AUX, NUL, COM0-COM9, LPT0-LPT9, and COM and LPT with the digits ¹, ² and ³ ("nul.ini" and
//     "Com1.backup.ini" both name a device).
// The text completes "... cannot name a job file: ", for example `Windows does not allow the
// character ":" in a file name`.
QString windowsFileNameProblem(const QString& fileName);
