/*
 * Opens documents and help topics through win32::ShellOpen and win32::HtmlHelpDisplayTopic, owned
 * by the caller's top-level window. A failure is reported at once with the system's reason.
 */
#include "platform/desktop/shell_win32.h"

#include "platform/openfailure.h"
#include "platform/opentarget.h"
#include "platform/win32/api/shellopen.h"

#include <QWidget>

namespace {
void* windowHandleOf(QWidget* widget)
{
    // A null widget gives a null handle, so the system call gets no owner window.
    return widget ? reinterpret_cast<void*>(widget->window()->winId()) : nullptr;
}
} // namespace

void WindowsShell::open(QWidget* owner, const QString& document)
{
    const QString target = openTargetFor(document);
    std::wstring reason;
    if (!win32::ShellOpen(windowHandleOf(owner), target.toStdWString(), reason))
        reportCouldNotOpen(prompter_, owner, target, QString::fromStdWString(reason));
}

void WindowsHelpViewer::displayTopic(QWidget* caller, const QString& helpFile)
{
    const QString target = openTargetFor(helpFile);
    std::wstring reason;
    if (!win32::HtmlHelpDisplayTopic(windowHandleOf(caller), target.toStdWString(), reason))
        reportCouldNotOpen(prompter_, caller, target, QString::fromStdWString(reason));
}
