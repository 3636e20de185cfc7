// Qt adapter over shell_win32.h; built only for Windows, so the compile check of the plain Win32
// code leaves it out.
#include "platform/win32/shell_win32_qt.h"

#include "platform/openfailure.h"
#include "platform/win32/shell_win32.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {
void* windowHandleOf(QWidget* widget)
{
    return widget ? reinterpret_cast<void*>(widget->window()->winId()) : nullptr;
}

// An address as it stands; a file as its whole path in the system's own form, as the user knows it.
QString shellTargetFor(const QString& document)
{
    if (hasAddressScheme(document))
        return document;
    return QDir::toNativeSeparators(QFileInfo(document).absoluteFilePath());
}
} // namespace

void WindowsShell::open(QWidget* owner, const QString& document)
{
    const QString target = shellTargetFor(document);
    std::wstring reason;
    if (!win32::ShellOpen(windowHandleOf(owner), target.toStdWString(), reason))
        reportCouldNotOpen(prompter_, owner, target, QString::fromStdWString(reason));
}

void WindowsHelpViewer::displayTopic(QWidget* caller, const QString& helpFile)
{
    const QString target = shellTargetFor(helpFile);
    std::wstring reason;
    if (!win32::HtmlHelpDisplayTopic(windowHandleOf(caller), target.toStdWString(), reason))
        reportCouldNotOpen(prompter_, caller, target, QString::fromStdWString(reason));
}
