#pragma once
#include <QString>

// The command line's own messages and reports (never the engine's output, which goes to the
// inherited handles untouched), written so that whoever reads them sees the right letters. On
// Windows: to a console with WriteConsoleW, whatever its code page; redirected (a pipe, a file), in
// the console's output code page, as a console program's bytes are read there (the OEM code page
// without a console). On Linux: in UTF-8, as Qt takes every text of the system there (file names,
// arguments, the environment) whatever the locale's character set. Lines end with "\n" here;
// Windows gets "\r\n".
enum class MessageStream { Output, Error };
void writeMessage(MessageStream stream, const QString& text);

// Whether the stream reaches a console (Windows) or a terminal (Linux), where a person reads it,
// rather than a file or a pipe.
bool writesToConsole(MessageStream stream);
