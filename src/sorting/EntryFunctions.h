// The per-entry functions of a sort: prefix stripping, smart-sort padding,
// case changes, index prefixes, the header letter and the ASCII form of a key.
#pragma once

#include "sorting/AsciiText.h"
#include "sorting/SortOptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <string>

namespace orvanel::sorting {

// Runs of digits shorter than this are left-padded with "0" by the smart sort.
inline constexpr int kPadWidth = 12;

// The prefix text with every carriage return turned into a line feed (the
// prefix area may hold either between its lines).
QString normalisePrefixText(const QString& ignoreprefix);

// The prefix lines, untrimmed and in order; an empty line is a prefix (it
// strips one leading space), but an empty text means no prefixes at all.
QStringList prefixList(const QString& ignoreprefix);

// The entry without its first prefix that is followed by one space (letter
// case ignored), and without that space; the entry itself when none matches.
QStringView stripprefix(QStringView entry, const QStringList& prefixes);

// Only the decimal digits 0 to 9 count as numeric characters.
bool isNumericCharacter(char32_t codePoint);
bool isNumericCharacter(QStringView character);

// A whole text a number parser accepts: optional surrounding spaces, an
// optional sign, digits with an optional decimal point, an optional exponent.
bool isNumericText(QStringView text);

// A run of digits left-padded with "0" to kPadWidth; longer runs stay as they are.
QString zeropad(QStringView run);

// With smart sort on, every maximal run of digits replaced by its zeropad form.
QString padthis(QStringView text, bool smartsort);

// Cell 0 of a sort-list row: the stripped entry, padded, in lower case.
QString sortKey(QStringView entry, const QStringList& prefixes, bool smartsort);

// The key in lower case, decomposed (NFKD), combining marks dropped,
// ligatures spelled out (œ -> oe, æ -> ae, ß -> ss) and any other
// character outside ASCII turned into "?".
QString asciiForm(QStringView key);
// The same, appended to out as bytes.
void appendAsciiForm(std::string& out, QStringView key);

// The display text of an entry under the case-change row (see CaseChange);
// an index outside the rows leaves the entry unchanged.
QString docasechange(QStringView entry, int casechange);
// Writes docasechange(entry, casechange) at out (nothing when out is null)
// and returns its length; no temporary text for ASCII entries or "No Case".
qsizetype writeCaseChanged(QChar* out, QStringView entry, int casechange);

// "<n zero-padded to the digits of rowCount>. ", or empty when index numbers are off.
QString indexzeropad(qsizetype n, qsizetype rowCount, bool addindexno);
// The same without a temporary: the digits of the row count, and the prefix
// written at out (nothing when out is null) with its length returned.
int indexWidth(qsizetype rowCount);
qsizetype writeIndexzeropad(QChar* out, qsizetype n, int width);

// The first code point of the text (both halves of a surrogate pair), or empty.
QStringView firstCharacter(QStringView text);

// The group letter of a row: the first character of its stripped text in
// upper case ("é" -> "É", "ǰ" -> "J̌"), always one letter: a character that
// stands for several ("ß", "ﬁ", "ŉ") gives the first of them ("S", "F", "ʼ").
QString headerLetter(QStringView stripped);
// The group letter a sort writes. With accented sort on, rows are ordered by
// their ASCII forms, so a first character whose ASCII form begins with a
// letter or digit is listed under that one in upper case, where it sorts:
// "É" and "Œ" under "E" and "O", "ﬁ" under "F", "①" under "1". Any other
// first character ("中", whose form is "?"), and every one with accented
// sort off, gives headerLetter(stripped).
QString headerLetter(QStringView stripped, bool accentsort);

// The duplicate test for one pair: entry equals, letter case ignored, the
// display text (docasechange) of an earlier entry.
bool equalsDisplayText(QStringView entry, QStringView earlier, int casechange);

// A hash of caselessForm(text) (CaseMapping.h), computed without building it for
// ASCII and Latin letters.
std::uint64_t foldedHash(QStringView text);

// foldedHash one unit at a time, for a loop that reads the text anyway.
class FoldedHasher {
public:
    // false when the text holds a character that only foldedHash of the
    // whole text can fold; the hasher is then of no further use.
    bool add(char16_t c)
    {
        if (c < 0x80) {
            hash_ = (hash_ ^ asciiLower(c)) * kPrime;
            return true;
        }
        return addLatin(c);
    }
    std::uint64_t finish() const;

    static constexpr std::uint64_t kOffset = 1469598103934665603ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

private:
    bool addLatin(char16_t c);
    std::uint64_t hash_ = kOffset;
};

// Appends the bytes rows are ordered by for a stripped entry: with accented
// sort on, the ASCII form of its sort key; with it off, the sort key in UTF-8
// (so byte order is code-point order).
void appendCompareKey(std::string& out, QStringView stripped, bool smartsort, bool accentsort);

} // namespace orvanel::sorting
