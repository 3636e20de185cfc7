#pragma once
#include "jobfile/settingnames.h"
#include "text/codepage.h"

#include <QString>

// Why a job file's text cannot be written in the engine's code page, for the user: the setting that
// holds the character at `unwritable`, named as `names` names it (in a folder list, with the folder;
// for a database, with its name), the character and the code page, and what the user can do about it
// (encodingWayForward). The engine would read another character there (Windows writes "?" or a
// look-alike), so another folder or name than the one the user set.
QString jobEncodingProblem(const QString& jobFileText, qsizetype unwritable, const CodePage& codePage,
                           const SettingNames& names = {});

// Why a job file's text, written in the code page, would not come back on Load: its bytes are valid
// UTF-8, so the reader takes them for UTF-8 (a hand-written file), and from `differs` on it reads
// another text. Only text that looks like UTF-8 read in the wrong code page ("Ã©") can do that.
QString jobReadBackProblem(const QString& jobFileText, qsizetype differs, const CodePage& codePage,
                           const SettingNames& names = {});
