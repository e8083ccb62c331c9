#pragma once

#include <QString>

// Letter-case folding and the comparisons built on it, for UTF-8 text as SQLite hands it over.
// Case is folded for accented letters too (São, SÃO and são are one text); accents are kept,
// except in the primary ordering key, so that "Água" sorts among the A's.
namespace Fold {

char32_t decode(const char *&p, const char *end);
char32_t caseFold(char32_t c);
char32_t baseLetter(char32_t c);

// Total order for texts: accent- and case-blind with digit runs compared as numbers ("2" before "10"),
// ties broken by the case-folded text, so two texts are equal exactly when they differ only in letter case.
int collate(const char *a, int na, const char *b, int nb);

// Two names that a user would take for the same (a category, a code, an agenda book): equal when
// letter case, accents and leading zeros of numbers are ignored ("Saúde" and "SAUDE", "1" and "01").
bool sameText(QStringView a, QStringView b);

// SQL LIKE: '%' any run, '_' one character, escape makes the next character literal; case-blind.
bool like(const char *pattern, int np, const char *text, int nt, char32_t escape);

// Key under which names are looked up regardless of case ("CÓDIGO" and "Código").
QString key(QStringView name);

} // namespace Fold
