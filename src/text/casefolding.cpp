#include "text/casefolding.h"

#include <QChar>

CaseFolding caseFoldingOf(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani ? CaseFolding::Turkic
                                                                             : CaseFolding::Standard;
}

char32_t foldCase(char32_t c, CaseFolding folding)
{
    if (folding == CaseFolding::Turkic && c == U'I')
        return U'\u0131';
    if (folding == CaseFolding::Turkic && c == U'\u0130')
        return U'i';
    return QChar::toCaseFolded(c);
}

bool sameLetterIgnoringCase(char32_t a, char32_t b, CaseFolding folding)
{
    if (foldCase(a, CaseFolding::Standard) == foldCase(b, CaseFolding::Standard))
        return true;
    return folding == CaseFolding::Turkic && foldCase(a, folding) == foldCase(b, folding);
}
