/*
 * Writes messages to standard output or standard error in the locale's 8-bit encoding, flushing
 * each one at once, and tells whether that stream is a terminal.
 */
#include "platform/messageoutput.h"

#include <cstdio>

#include <unistd.h>

void writeMessage(MessageStream stream, const QString& text)
{
    FILE* out = stream == MessageStream::Output ? stdout : stderr;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    std::fflush(out);
}

bool writesToConsole(MessageStream stream)
{
    return isatty(stream == MessageStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}
