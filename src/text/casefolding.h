#pragma once
#include <QLocale>

// How letters are compared when their case need not match (Find without "Match case"): as Unicode's
// simple case folding makes them, and in a Turkish or Azerbaijani locale also as its Turkic form
// makes them (I with ı, İ with i). So there "istanbul" finds "İSTANBUL" and "ısparta" finds
// "ISPARTA", while the engine's English ("FINISHED") stays found by "finished".
enum class CaseFolding { Standard, Turkic };

// The folding of a locale: Turkic for Turkish and Azerbaijani, else Standard.
CaseFolding caseFoldingOf(const QLocale& locale);

// Unicode's simple case folding of `c`; with Turkic, its Turkic form: I folds to ı, İ to i.
char32_t foldCase(char32_t c, CaseFolding folding);

// Two characters are the same letter in either case: equal folded by Unicode's simple folding, or
// with Turkic, by its Turkic form.
bool sameLetterIgnoringCase(char32_t a, char32_t b, CaseFolding folding);
