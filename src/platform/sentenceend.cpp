#include "platform/sentenceend.h"

namespace {
// The full stop, the ideographic and the full-width full stop, and the marks of a question or an
// exclamation, plain and full-width.
constexpr char16_t kSentenceEnds[] = u".\u3002\uff0e!?\uff01\uff1f";
} // namespace

QString asSentenceEnd(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && QStringView(kSentenceEnds).contains(trimmed.back()))
        return trimmed;
    return trimmed + QLatin1Char('.');
}
