#pragma once
#include <QString>

class QWidget;

// The configurator's questions and messages. The real one shows message boxes
// (desktop/messageboxprompter.h); tests answer them.
class Prompter {
public:
    virtual ~Prompter() = default;
    // An OK/Cancel question without an icon, OK the default; true for OK.
    virtual bool askOkCancel(QWidget* parent, const QString& title, const QString& text) = 0;
    // A message with only OK, for failures the user must know of.
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
};
