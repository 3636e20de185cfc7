#pragma once
#include <QString>

class QWidget;

// Shows a compiled HTML help file (.chm) at its default topic. As with the shell, a missing file
// is left to the help system to report.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void displayTopic(QWidget* caller, const QString& helpFile) = 0;
};
