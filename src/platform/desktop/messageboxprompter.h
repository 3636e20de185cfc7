#pragma once
#include "platform/prompter.h"

// The configurator's questions and messages as message boxes.
class MessageBoxPrompter final : public Prompter {
public:
    bool askOkCancel(QWidget* parent, const QString& title, const QString& text) override;
    void showError(QWidget* parent, const QString& title, const QString& text) override;
};
