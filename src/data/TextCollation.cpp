/*
 * Implements the K9_ES text order for SQLite: a 256-entry weight table places non-letters by code,
 * then the letters with ñ after n, and every other code point after them. compareText walks both
 * UTF-8 texts weight by weight, and the collation callback registered on a connection calls it.
 * The fold table is built from the same weights, so foldText and the k9_fold SQL function map each
 * text to the form the collation treats as equal, which LIKE patterns from containsPattern search.
 */
#include "data/TextCollation.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <string>

namespace k9 {

namespace {

// Weights: punctuation, digits and symbols first (by code), then the letters a..n, ñ, o..z
// with their capitals and accented forms on the same weight, then everything else by code.
constexpr std::uint32_t kLetters = 0x1000;
constexpr std::uint32_t kOthers = 0x2000;

// Letters are two weights apart, and those after n are shifted two further: letter('a') is 0x1000,
// letter('n') 0x101A, kEnye 0x101B and letter('o') 0x101E, so ñ falls between n and o.
constexpr std::uint32_t letter(char lower)
{
    const int rank = lower - 'a';
    return kLetters + 2 * rank + (lower > 'n' ? 2 : 0);
}
constexpr std::uint32_t kEnye = letter('n') + 1;

constexpr std::array<std::uint32_t, 256> makeWeights()
{
    std::array<std::uint32_t, 256> w{};
    // Every code starts weighing as itself, below kLetters, so the characters not overwritten
    // below sort before any letter, by code.
    for (int c = 0; c < 256; ++c)
        w[c] = std::uint32_t(c);
    for (char c = 'a'; c <= 'z'; ++c) {
        w[std::uint8_t(c)] = letter(c);
        w[std::uint8_t(c - 'a' + 'A')] = letter(c);
    }
    // Latin-1 letters with accents, both cases.
    const auto same = [&w](int from, int to, char base) {
        for (int c = from; c <= to; ++c)
            w[c] = letter(base);
    };
    same(0xC0, 0xC5, 'a');
    same(0xE0, 0xE5, 'a');
    same(0xC7, 0xC7, 'c');
    same(0xE7, 0xE7, 'c');
    same(0xC8, 0xCB, 'e');
    same(0xE8, 0xEB, 'e');
    same(0xCC, 0xCF, 'i');
    same(0xEC, 0xEF, 'i');
    same(0xD2, 0xD6, 'o');
    same(0xF2, 0xF6, 'o');
    same(0xD8, 0xD8, 'o');
    same(0xF8, 0xF8, 'o');
    same(0xD9, 0xDC, 'u');
    same(0xF9, 0xFC, 'u');
    same(0xDD, 0xDD, 'y');
    same(0xFD, 0xFD, 'y');
    same(0xFF, 0xFF, 'y');
    w[0xD1] = kEnye;
    w[0xF1] = kEnye;
    return w;
}

constexpr std::array<std::uint32_t, 256> kWeights = makeWeights();

// The weight of the character at `p` (UTF-8), advancing `p`. A malformed byte weighs as
// itself among the other characters.
inline std::uint32_t nextWeight(const unsigned char *&p, const unsigned char *end)
{
    // ASCII bytes, and code points below 256 decoded from two bytes, share the table; a valid
    // character at or above 256 weighs kOthers plus its code point.
    const unsigned char b = *p++;
    if (b < 0x80)
        return kWeights[b];
    int extra = 0;
    std::uint32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        return kOthers + b;
    }
    // A sequence cut short by the end of the text, or with a byte that is not a continuation byte,
    // weighs as its lead byte alone, and only that byte is consumed.
    if (end - p < extra)
        return kOthers + b;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return kOthers + b;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp < 256 ? kWeights[cp] : kOthers + cp;
}

// The folded character of each code point below 256: a letter becomes its small unaccented
// form ("ñ" its small form), anything else stays.
constexpr std::array<std::uint16_t, 256> makeFolds()
{
    std::array<std::uint16_t, 256> f{};
    for (int c = 0; c < 256; ++c) {
        const std::uint32_t w = kWeights[c];
        f[c] = std::uint16_t(c);
        // The ñ weight is tested first, since it also lies in the letter range.
        if (w == kEnye)
            f[c] = 0xF1;
        else if (w >= kLetters && w < kOthers) {
            // Inverts letter(): for 'o', (0x101E - 0x1000) / 2 is 15, one past n's rank 13, so it
            // is lowered to 14, which gives 'o'.
            int rank = int(w - kLetters) / 2;
            if (rank > 'n' - 'a')
                --rank;
            f[c] = std::uint16_t('a' + rank);
        }
    }
    return f;
}

constexpr std::array<std::uint16_t, 256> kFolds = makeFolds();

// Appends the folded form of `bytes` (UTF-8) to `out`.
void foldUtf8(const unsigned char *p, const unsigned char *end, std::string &out)
{
    // `out` is cleared first, so it holds only this text's folded form.
    out.clear();
    out.reserve(std::size_t(end - p));
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            out.push_back(char(kFolds[b]));
            ++p;
            continue;
        }
        // Two-byte forms of U+0080..U+00FF (lead bytes C2 and C3): folded by the table.
        if ((b == 0xC2 || b == 0xC3) && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            // The two bytes decode to a code point below 256; a fold under 0x80 shrinks to one
            // byte, and any other is encoded again as two bytes.
            const std::uint16_t cp = kFolds[((b & 0x1F) << 6) | (p[1] & 0x3F)];
            if (cp < 0x80) {
                out.push_back(char(cp));
            } else {
                out.push_back(char(0xC0 | (cp >> 6)));
                out.push_back(char(0x80 | (cp & 0x3F)));
            }
            p += 2;
            continue;
        }
        out.push_back(char(b)); // other characters (and malformed bytes) as they are
        ++p;
    }
}

void foldFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // NULL, and any call with a different argument count, gives NULL.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    // The buffer is reused on each call in the thread; SQLITE_TRANSIENT has SQLite copy the result
    // before the buffer changes.
    thread_local std::string folded;
    foldUtf8(text, text + bytes, folded);
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

int collate(void *, int aBytes, const void *a, int bBytes, const void *b)
{
    return compareText(static_cast<const char *>(a), aBytes, static_cast<const char *>(b), bBytes);
}

} // namespace

int compareText(const char *a, int aBytes, const char *b, int bBytes)
{
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    const unsigned char *pEnd = p + aBytes;
    const unsigned char *qEnd = q + bBytes;
    // A shared ASCII byte is skipped without a table lookup; any other position consumes one
    // character from each side by weight.
    while (p < pEnd && q < qEnd) {
        // Same ASCII byte: same weight, the common case of shared prefixes.
        if (*p == *q && *p < 0x80) {
            ++p;
            ++q;
            continue;
        }
        const std::uint32_t wa = nextWeight(p, pEnd);
        const std::uint32_t wb = nextWeight(q, qEnd);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text is a prefix of the other by weight, the shorter sorts first; two texts that
    // end together are equal.
    if (p < pEnd)
        return 1;
    return q < qEnd ? -1 : 0;
}

int compareText(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return compareText(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

bool registerTextCollation(sqlite3 *handle)
{
    const QByteArray name = kTextCollation.toUtf8();
    // A null handle answers false without calling SQLite.
    return handle
           && sqlite3_create_collation_v2(handle, name.constData(), SQLITE_UTF8, nullptr, &collate, nullptr)
                  == SQLITE_OK;
}

QString foldText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string folded;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.constData());
    foldUtf8(p, p + utf8.size(), folded);
    return QString::fromUtf8(folded.data(), qsizetype(folded.size()));
}

bool registerFoldFunction(sqlite3 *handle)
{
    const QByteArray name = kFoldFunction.toUtf8();
    // SQLITE_DETERMINISTIC lets SQLite use the function in index expressions and treat equal
    // arguments as giving equal results.
    return handle
           && sqlite3_create_function_v2(handle, name.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                         &foldFunction, nullptr, nullptr, nullptr)
                  == SQLITE_OK;
}

QString escapeLike(QString text)
{
    // The backslash is doubled first, so the escapes added for "%" and "_" are not doubled again:
    // "10%_a\b" becomes "10\%\_a\\b".
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}

QString containsPattern(const QString &text)
{
    // Folding keeps "%", "_" and the backslash as they are, so escaping after folding still covers
    // them: "Peña" gives "%peña%".
    return u'%' + escapeLike(foldText(text)) + u'%';
}

} // namespace k9
