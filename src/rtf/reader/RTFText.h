// Byte-string helpers shared by the reader's passes: white space, case-blind
// search, saturating numbers, the token scanner and UTF-8 to text.
#pragma once

#include "platform/MixedText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <optional>

namespace orvanel::rtf::text {

// UTF-8 bytes as text, a U+FEFF at their start kept: only the mark in front
// of the file is one (parseText drops that).
using platform::utf8Text;

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The value of a hexadecimal digit of either case; -1 for any other byte.
inline int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
// The byte of the escape "\'hh" that starts at i, or -1 when none does.
inline int hexEscapeAt(QByteArrayView t, qsizetype i)
{
    if (i + 3 >= t.size() || t[i] != '\\' || t[i + 1] != '\'')
        return -1;
    const int high = hexDigit(t[i + 2]), low = hexDigit(t[i + 3]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && isSpace(v[b]))
        ++b;
    while (e > b && isSpace(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

inline bool equalsNoCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Case-blind search for an ASCII needle; -1 when absent.
inline qsizetype indexOfNoCase(QByteArrayView hay, QByteArrayView needle, qsizetype from = 0)
{
    const qsizetype n = hay.size(), m = needle.size();
    if (from < 0)
        from = 0;
    if (m == 0)
        return from <= n ? from : -1;
    const char first = lower(needle[0]);
    const bool letter = first >= 'a' && first <= 'z';
    const char* d = hay.data();
    qsizetype i = from;
    while (i + m <= n) {
        if (!letter) {
            // Needles that start with a backslash: let memchr find candidates.
            const void* hit = std::memchr(d + i, first, size_t(n - m + 1 - i));
            if (!hit)
                return -1;
            i = static_cast<const char*>(hit) - d;
        } else if (lower(d[i]) != first) {
            ++i;
            continue;
        }
        if (equalsNoCase(hay.sliced(i, m), needle))
            return i;
        ++i;
    }
    return -1;
}

// Writes one code point as UTF-8 into out and gives its length; surrogates
// and values outside Unicode become U+FFFD.
inline qsizetype encodeUtf8(char32_t cp, char (&out)[4])
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

// Appends one code point as UTF-8; surrogates and values outside Unicode
// become U+FFFD.
inline void appendUtf8(QByteArray& out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, encodeUtf8(cp, bytes));
}

// The code unit a \uN word stands for: writers put units above 0x7FFF as
// negative numbers, so a negative N is taken 65536 up.
inline qint64 unicodeWordValue(qint64 number)
{
    if (number < 0 && number > std::numeric_limits<qint64>::min())
        number += 65536;
    return number;
}

// What one \uN word's value makes after the high surrogate that earlier words
// left waiting (0 when none). A half without its partner and a value outside
// Unicode stand as U+FFFD; the body text and the font table both read \uN so.
struct UnicodeWord {
    bool waitingHalfUnpaired = false;  // U+FFFD for the waiting half comes first
    std::optional<char32_t> character; // what this word adds, if anything
    char16_t waitingHalf = 0;          // a high half that waits for the next word
};

inline UnicodeWord decodeUnicodeWord(qint64 value, char16_t waitingHalf)
{
    UnicodeWord word;
    const bool lowHalf = value >= 0xDC00 && value <= 0xDFFF;
    if (lowHalf && waitingHalf) {
        word.character = 0x10000 + ((char32_t(waitingHalf) - 0xD800) << 10) + (char32_t(value) - 0xDC00);
        return word;
    }
    word.waitingHalfUnpaired = waitingHalf != 0;
    if (value >= 0xD800 && value <= 0xDBFF)
        word.waitingHalf = char16_t(value);
    else if (value < 0 || value > 0x10FFFF || lowHalf)
        word.character = 0xFFFD;
    else
        word.character = char32_t(value);
    return word;
}

// Calls entry for each ";"-separated piece of a table's text, trimmed; an
// empty piece is passed too (a colour table gives it a meaning).
template <typename Entry>
void forEachTableEntry(QByteArrayView table, Entry&& entry)
{
    qsizetype from = 0;
    while (from <= table.size()) {
        qsizetype semi = table.indexOf(';', from);
        if (semi < 0)
            semi = table.size();
        entry(trimmed(table.sliced(from, semi - from)));
        from = semi + 1;
    }
}

// Where a parameter's digits start, past optional blanks and an optional
// minus sign, and whether it was there: the whole and the fractional reading
// below take a parameter's sign alike.
struct SignedDigits {
    qsizetype from = 0;
    bool negative = false;
};

inline SignedDigits signedDigits(QByteArrayView v)
{
    SignedDigits start;
    while (start.from < v.size() && isSpace(v[start.from]))
        ++start.from;
    if (start.from < v.size() && v[start.from] == '-') {
        start.negative = true;
        ++start.from;
    }
    return start;
}

// The numeric value of a parameter: optional blanks, an optional minus sign
// and digits; 0 without digits. Values too large for 64 bits saturate.
inline qint64 integerValue(QByteArrayView v)
{
    auto [i, negative] = signedDigits(v);
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    bool saturated = false;
    for (; i < v.size() && isDigit(v[i]); ++i) {
        const int d = v[i] - '0';
        if (!saturated) {
            if (value > (maxValue - d) / 10)
                saturated = true;
            else
                value = value * 10 + d;
        }
    }
    if (saturated)
        return negative ? std::numeric_limits<qint64>::min() : maxValue;
    return negative ? -value : value;
}

inline double doubleValue(QByteArrayView v)
{
    auto [i, negative] = signedDigits(v);
    double value = 0;
    for (; i < v.size() && isDigit(v[i]); ++i)
        value = value * 10 + (v[i] - '0');
    if (value > std::numeric_limits<double>::max())
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

// findAnyOf without vector instructions: what an arm64 build runs, and what
// the tests hold the vector path to.
inline qsizetype findAnyOfPlain(const char* d, qsizetype i, qsizetype n, char a, char b, char c)
{
    while (i < n && d[i] != a && d[i] != b && d[i] != c)
        ++i;
    return i;
}

// The first position at or after i that holds one of the bytes a, b, c (n
// when there is none). The tokenizer and every pass over the whole file
// search with it. Comparing 16 bytes at a time is kept because it pays: with
// the plain loop alone, loading a 1,000,000-line RTF list in the window took
// 1.28 times as long (bench/window_commands, load_rtf).
inline qsizetype findAnyOf(const char* d, qsizetype i, qsizetype n, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, vc));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + __builtin_ctz(unsigned(mask));
        i += 16;
    }
#endif
    return findAnyOfPlain(d, i, n, a, b, c);
}

// The line ends of the bytes (a CR with an LF after it counts once), and
// whether a NUL byte is among them.
inline qsizetype countLineEnds(const char* d, qsizetype n, bool& hasNul)
{
    qsizetype count = 0;
    hasNul = false;
    for (qsizetype i = findAnyOf(d, 0, n, '\r', '\n', '\0'); i < n; i = findAnyOf(d, i + 1, n, '\r', '\n', '\0')) {
        if (d[i] == '\0')
            hasNul = true;
        else if (d[i] == '\n' || i + 1 >= n || d[i + 1] != '\n')
            ++count;
    }
    return count;
}

// The first position at or after i that holds a backslash or a brace (n when
// there is none).
inline qsizetype skipPlain(const char* d, qsizetype i, qsizetype n) { return findAnyOf(d, i, n, '\\', '{', '}'); }

// The first brace at or after i, escaped or not (n when there is none).
inline qsizetype findBrace(const char* d, qsizetype i, qsizetype n) { return findAnyOf(d, i, n, '{', '}', '}'); }

// Which letters make a control word, and whether a "\*" in front belongs
// to it. Document text and stylesheet definitions take lower-case letters
// only, so "\B" is text there and "\fS24" is the word \f followed by text;
// parseCommand and font names take letters of either case.
enum class WordRule { Token, StyleDefinition, EitherCase };

// One control word: a backslash, letters, an optional "-" with digits, and
// one optional delimiting space. Token and EitherCase words may have "\*"
// in front.
struct ControlWord {
    qsizetype wordEnd = -1;   // [start, wordEnd) is the word with its backslash
    qsizetype numberEnd = -1; // [wordEnd, numberEnd) is its number, maybe empty
    qsizetype end = -1;       // [wordEnd, end) is its parameter: the number and the space
    bool found() const { return wordEnd >= 0; }
};

// The control word that starts at `start` (its backslash, or that of its
// "\*"); not found() when none does.
inline ControlWord controlWordAt(QByteArrayView t, qsizetype start, WordRule rule)
{
    const qsizetype n = t.size();
    const auto isLetter = [rule](char c) { return rule == WordRule::EitherCase ? isAlpha(c) : isLower(c); };
    ControlWord word;
    if (start + 1 >= n || t[start] != '\\')
        return word;
    qsizetype j = start + 1;
    if (t[j] == '*' && rule != WordRule::StyleDefinition && j + 2 < n && t[j + 1] == '\\')
        j += 2;
    if (!isLetter(t[j]))
        return word;
    while (j < n && isLetter(t[j]))
        ++j;
    word.wordEnd = j;
    // A "-" belongs to the number only when digits follow it.
    const qsizetype digits = j < n && t[j] == '-' ? j + 1 : j;
    if (digits < n && isDigit(t[digits])) {
        j = digits;
        while (j < n && isDigit(t[j]))
            ++j;
    }
    word.numberEnd = j;
    word.end = j < n && t[j] == ' ' ? j + 1 : j;
    return word;
}

// Finds the next token at or after `from`: a control word (WordRule::Token),
// "\\", "\{", "\}", "{", "}", a hex escape "\'hh", or one of the control
// symbols "\~", "\_", "\-". Anything else is text. wordEnd is where a
// control word's letters end, and -1 for the other tokens.
inline bool nextToken(QByteArrayView t, qsizetype from, qsizetype& start, qsizetype& end, qsizetype& wordEnd)
{
    const qsizetype n = t.size();
    const char* d = t.data();
    for (qsizetype i = skipPlain(d, from, n); i < n; i = skipPlain(d, i + 1, n)) {
        const auto token = [&](qsizetype tokenEnd, qsizetype letterEnd) {
            start = i;
            end = tokenEnd;
            wordEnd = letterEnd;
            return true;
        };
        if (d[i] == '{' || d[i] == '}')
            return token(i + 1, -1);
        if (i + 1 >= n)
            continue;
        const char x = d[i + 1];
        if (x == '\\' || x == '{' || x == '}' || x == '~' || x == '_' || x == '-')
            return token(i + 2, -1);
        if (hexEscapeAt(t, i) >= 0)
            return token(i + 4, -1);
        if (const ControlWord word = controlWordAt(t, i, WordRule::Token); word.found())
            return token(word.end, word.wordEnd);
    }
    return false;
}

inline bool nextToken(QByteArrayView t, qsizetype from, qsizetype& start, qsizetype& end)
{
    qsizetype wordEnd = -1;
    return nextToken(t, from, start, end, wordEnd);
}

// Whether the byte at p is escaped: backslashes pair up from the first of a
// row, so an odd number of them right before it escapes it.
inline bool isEscaped(QByteArrayView text, qsizetype p)
{
    qsizetype count = 0;
    for (qsizetype q = p - 1; q >= 0 && text[q] == '\\'; --q)
        ++count;
    return count % 2 == 1;
}

// Whether the bytes end with a control word and its number, so that what
// follows them directly would be read as part of it. Letters of either case:
// the joiner also runs over the font table, where such words are removed
// from a font's name.
inline bool endsWithControlWord(QByteArrayView v)
{
    // The word's letters and digits hold no backslash: it starts at the last.
    const qsizetype at = v.lastIndexOf('\\');
    if (at < 0)
        return false;
    const ControlWord word = controlWordAt(v, at, WordRule::EitherCase);
    if (!word.found() || word.numberEnd != v.size())
        return false;
    return !isEscaped(v, at);
}

// Joins kept pieces of a text; where a piece was cut out between a control
// word and what followed it, a space keeps the two apart.
class GlueJoiner {
public:
    explicit GlueJoiner(qsizetype reserve) { out_.reserve(reserve); }
    void keep(QByteArrayView piece)
    {
        if (piece.isEmpty())
            return;
        if (dropped_ && endsWithWord_ && piece[0] != '\\' && piece[0] != '{' && piece[0] != '}')
            out_.append(' ');
        out_.append(piece);
        endsWithWord_ = endsWithControlWord(piece);
        dropped_ = false;
    }
    void drop() { dropped_ = true; }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
    bool endsWithWord_ = false;
    bool dropped_ = false;
};

} // namespace orvanel::rtf::text
