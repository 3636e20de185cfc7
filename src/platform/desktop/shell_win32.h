#pragma once
// The Qt face of the Windows shell and help viewer; built only for Windows. A document or help
// file that cannot be opened is said in a message box, with the system's reason.
#include "platform/helpviewer.h"
#include "platform/shell.h"

class Prompter;

class WindowsShell final : public Shell {
public:
    explicit WindowsShell(Prompter& prompter) : prompter_(prompter) {}
    void open(QWidget* owner, const QString& document) override;

private:
    Prompter& prompter_;
};

class WindowsHelpViewer final : public HelpViewer {
public:
    explicit WindowsHelpViewer(Prompter& prompter) : prompter_(prompter) {}
    void displayTopic(QWidget* caller, const QString& helpFile) override;

private:
    Prompter& prompter_;
};
