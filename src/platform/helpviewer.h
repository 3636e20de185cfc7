#pragma once
#include <QString>

class QWidget;

// Shows a compiled HTML help file (.chm) at its default topic. As with the shell, a help file that
// cannot be shown (missing, or no viewer) is said in a message box.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void displayTopic(QWidget* caller, const QString& helpFile) = 0;
};
