// Qt adapter over shell_win32.h; built only for Windows, so the compile check of the plain Win32
// code leaves it out.
#include "platform/win32/shell_win32_qt.h"

#include "platform/win32/shell_win32.h"

#include <QWidget>

namespace {
void* windowHandleOf(QWidget* widget)
{
    return widget ? reinterpret_cast<void*>(widget->window()->winId()) : nullptr;
}
} // namespace

void WindowsShell::open(QWidget* owner, const QString& document)
{
    win32::ShellOpen(windowHandleOf(owner), document.toStdWString());
}

void WindowsHelpViewer::displayTopic(QWidget* caller, const QString& helpFile)
{
    win32::HtmlHelpDisplayTopic(windowHandleOf(caller), helpFile.toStdWString());
}
