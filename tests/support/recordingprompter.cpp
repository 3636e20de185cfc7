/*
 * Records each question and error, with its title, in parallel lists, and answers questions with
 * the preset answer after whileAsking runs.
 */
#include "support/recordingprompter.h"

bool RecordingPrompter::askOkCancel(QWidget*, const QString& title, const QString& text)
{
    questionTitles.append(title);
    questions.append(text);
    if (whileAsking)
        whileAsking();
    return answer;
}

void RecordingPrompter::showError(QWidget*, const QString& title, const QString& text)
{
    errorTitles.append(title);
    errors.append(text);
}
