/*
 * Builds the failed-open text, the target and then the reason as a sentence, and shows it through
 * the prompter.
 */
#include "platform/openfailure.h"

#include "platform/prompter.h"
#include "platform/sentenceend.h"

QString couldNotOpenMessage(const QString& target, const QString& reason)
{
    QString because = asSentenceEnd(reason); // the system's own texts end with one already
    // Only the first letter is raised: "no such file" becomes "No such file".
    because[0] = because[0].toUpper();
    return QStringLiteral("Could not open %1\n\n%2").arg(target, because);
}

void reportCouldNotOpen(Prompter& prompter, QWidget* parent, const QString& target, const QString& reason)
{
    prompter.showError(parent, QStringLiteral("Varnel"), couldNotOpenMessage(target, reason));
}
