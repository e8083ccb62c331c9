/*
 * Compares UTF-8 byte ranges without converting them to QString: decode steps through one
 * character at a time, caseFold and baseLetter reduce each character, and these feed the
 * numeric-aware collation, the trimmed sameText comparison and the SQL LIKE matcher. Each
 * comparison walks both texts in step and stops at the first difference.
 */
#include "Fold.h"

#include <QChar>

namespace Fold {

// Reads one character and advances p past it. A bad lead byte, or a missing or wrong continuation
// byte, yields U+FFFD after consuming only the bytes read so far, so callers' loops always move
// forward.
char32_t decode(const char *&p, const char *end)
{
    const auto c = static_cast<unsigned char>(*p++);
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's top bits give the count of continuation bytes. For example 0xC3 0xA9: 0xC3 &
    // 0x1F = 3, then (3 << 6) | (0xA9 & 0x3F) = 0xE9.
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    while (extra-- > 0) {
        if (p >= end || (static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
    }
    return cp;
}

char32_t caseFold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Latin-1 capitals sit 32 below their lowercase forms; 0xD7, the multiplication sign, is
    // skipped because it has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c < 0x100)
        return c;
    return QChar::toCaseFolded(c);
}

char32_t baseLetter(char32_t c)
{
    // Latin-1 letters 0xC0..0xFF without their accents; '.' keeps the letter itself.
    static const char latin1[] = "aaaaaa.ceeeeiiiidnooooo.ouuuuy.."
                                 "aaaaaa.ceeeeiiiidnooooo.ouuuuy.y";
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xFF) {
        const char b = latin1[c - 0xC0];
        return b == '.' ? caseFold(c) : char32_t(b);
    }
    if (c < 0x10000) {
        const QChar ch{char16_t(c)};
        // Takes the first character of a canonical decomposition and recurses, so a letter
        // carrying several marks still comes down to its bare base letter.
        if (ch.decompositionTag() == QChar::Canonical) {
            const QString d = ch.decomposition();
            if (!d.isEmpty())
                return baseLetter(d.at(0).unicode());
        }
    }
    return caseFold(c);
}

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Primary level. Runs of ASCII digits compare as numbers: leading zeros are skipped while keeping
// at least one digit, a longer run is larger, and equal lengths compare digit by digit. So "a2" <
// "a10" (run lengths 1 vs 2), and "007" equals "7".
static int comparePrimary(const char *a, const char *ae, const char *b, const char *be)
{
    while (a < ae && b < be) {
        if (isDigit(*a) && isDigit(*b)) {
            while (a < ae && *a == '0' && a + 1 < ae && isDigit(a[1]))
                ++a;
            while (b < be && *b == '0' && b + 1 < be && isDigit(b[1]))
                ++b;
            const char *ea = a, *eb = b;
            while (ea < ae && isDigit(*ea))
                ++ea;
            while (eb < be && isDigit(*eb))
                ++eb;
            if (ea - a != eb - b)
                return (ea - a) < (eb - b) ? -1 : 1;
            for (; a < ea; ++a, ++b)
                if (*a != *b)
                    return *a < *b ? -1 : 1;
            continue;
        }
        // A digit facing a letter falls through to here and compares by code point after
        // baseLetter.
        const char32_t ca = baseLetter(decode(a, ae));
        const char32_t cb = baseLetter(decode(b, be));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first.
    if (a < ae)
        return 1;
    return b < be ? -1 : 0;
}

static int compareSecondary(const char *a, const char *ae, const char *b, const char *be)
{
    while (a < ae && b < be) {
        // Secondary level: case-folded but with accents and digits kept, so "01" and "1" differ
        // here ('0' < '1') even though they tie at the primary level.
        const char32_t ca = caseFold(decode(a, ae));
        const char32_t cb = caseFold(decode(b, be));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a < ae)
        return 1;
    return b < be ? -1 : 0;
}

int collate(const char *a, int na, const char *b, int nb)
{
    const int r = comparePrimary(a, a + na, b, b + nb);
    return r ? r : compareSecondary(a, a + na, b, b + nb);
}

bool sameText(QStringView a, QStringView b)
{
    // Trims both texts, then uses only the primary level: case, accents and leading zeros do not
    // count.
    const QByteArray ua = a.trimmed().toUtf8(), ub = b.trimmed().toUtf8();
    return comparePrimary(ua.constData(), ua.constData() + ua.size(), ub.constData(), ub.constData() + ub.size()) == 0;
}

// "%text%" with a plain ASCII text, the ledger's search on every keystroke: a case-blind byte search.
// An ASCII byte never equals a byte of a multi-byte character, so the text may hold any UTF-8.
static int asciiContains(const char *p, int np, const char *s, int nt, char32_t escape)
{
    // Returns -1 when the fast path does not apply, otherwise 1 or 0 as the match result. "%%" has
    // an empty middle and matches any text.
    if (np < 2 || p[0] != '%' || p[np - 1] != '%')
        return -1;
    const char *lit = p + 1;
    const int n = np - 2;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(lit[i]);
        // A wildcard, the escape character or a non-ASCII byte in the middle hands the pattern to
        // the general matcher.
        if (c >= 0x80 || c == '%' || c == '_' || char32_t(c) == escape)
            return -1;
    }
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (int start = 0; start + n <= nt; ++start) {
        int i = 0;
        while (i < n && lower(static_cast<unsigned char>(s[start + i])) == lower(static_cast<unsigned char>(lit[i])))
            ++i;
        if (i == n)
            return 1;
    }
    return 0;
}

// Greedy matcher that backtracks only to the last '%'. starP is the pattern just after that '%'
// and starS is where the text was when it was met. On a mismatch, the '%' absorbs one more text
// character and matching resumes from starP.
bool like(const char *p, int np, const char *s, int nt, char32_t escape)
{
    if (const int quick = asciiContains(p, np, s, nt, escape); quick >= 0)
        return quick == 1;
    const char *pe = p + np, *se = s + nt;
    const char *starP = nullptr, *starS = nullptr;
    while (s < se) {
        if (p < pe) {
            const char *pp = p;
            char32_t pc = decode(pp, pe);
            if (pc == '%') {
                p = starP = pp;
                starS = s;
                continue;
            }
            bool literal = false;
            // An escape that is the last pattern character is not followed by anything, so it is
            // matched as an ordinary character.
            if (pc == escape && pp < pe) {
                pc = decode(pp, pe);
                literal = true;
            }
            const char *ss = s;
            const char32_t sc = decode(ss, se);
            // '_' consumes one whole decoded character, not one byte.
            if ((!literal && pc == '_') || caseFold(pc) == caseFold(sc)) {
                p = pp;
                s = ss;
                continue;
            }
        }
        if (!starP)
            return false;
        decode(starS, se);
        s = starS;
        p = starP;
    }
    // Once the text is used up, only a tail made of '%' signs can still match.
    while (p < pe) {
        if (decode(p, pe) != '%')
            return false;
    }
    return true;
}

QString key(QStringView name)
{
    // Qt's full case folding; accents stay, unlike in sameText.
    return name.toString().toCaseFolded();
}

} // namespace Fold
