#pragma once
#include "platform/prompter.h"

#include <QStringList>
#include <functional>

// Answers questions with a preset answer and records every question and message shown.
class RecordingPrompter final : public Prompter {
public:
    bool answer = true; // OK
    std::function<void()> whileAsking; // what happens elsewhere while a question is open
    QStringList questionTitles, questions, errorTitles, errors;

    bool askOkCancel(QWidget* parent, const QString& title, const QString& text) override;
    void showError(QWidget* parent, const QString& title, const QString& text) override;
};
