#pragma once
// The Qt face of the Windows shell and help viewer; built only for Windows.
#include "platform/helpviewer.h"
#include "platform/shell.h"

class WindowsShell final : public Shell {
public:
    void open(QWidget* owner, const QString& document) override;
};

class WindowsHelpViewer final : public HelpViewer {
public:
    void displayTopic(QWidget* caller, const QString& helpFile) override;
};
