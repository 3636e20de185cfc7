#pragma once
#include "platform/helpviewer.h"
#include "platform/shell.h"

#include <QUrl>

// A path or address as the desktop's opener (xdg-open) takes it: web and other addresses with a
// scheme as they stand, anything else as a local file. "C:" style drive letters count as files.
QUrl desktopUrlFor(const QString& document);

// Opens documents and addresses through the desktop's associations (QDesktopServices).
class DesktopShell final : public Shell {
public:
    void open(QWidget* owner, const QString& document) override;
};

// A compiled help file opens in whatever program the desktop associates with .chm files.
class DesktopHelpViewer final : public HelpViewer {
public:
    void displayTopic(QWidget* caller, const QString& helpFile) override;
};
