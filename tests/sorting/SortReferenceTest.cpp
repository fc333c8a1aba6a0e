// Whole runs against a deliberately plain reference: every rule of a sort
// written out the slow, obvious way with nothing shared with the engine
// (no SortList, no entry functions, no fast paths, no threads).
#include "sorting/Parallel.h"
#include "sorting/SortEngine.h"

#include "IndependentFold.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace orvanel::sorting;

namespace {

namespace reference {

// Code points of a text; a lone surrogate stands for its own value.
std::vector<char32_t> codePoints(const QString& text)
{
    // Pairs a high surrogate with the low surrogate right after it into one code point. Every
    // other unit, including an unpaired half, is pushed as its own 16-bit value. For example, "a𝐀"
    // as 0x61, 0xd835, 0xdc00 gives {0x61, 0x1d400}.
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Values in the surrogate range are rebuilt as a single QChar, so a lone surrogate read by
// codePoints goes back unchanged. Only real code points go through QString::fromUcs4.
QString fromCodePoint(char32_t cp)
{
    if (cp >= 0xd800 && cp <= 0xdfff)
        return QString(QChar(char16_t(cp)));
    return QString::fromUcs4(&cp, 1);
}

// Empty text gives no prefixes at all, not one empty prefix. Carriage returns become line breaks
// before the split, so "A\r\nThe" gives "A", "" and "The". The empty prefix then matches any entry
// that starts with a space.
QStringList prefixes(QString text)
{
    if (text.isEmpty())
        return {};
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Only the first listed prefix that matches is cut, with its one following space, and letter case
// is ignored. With "A", "An" and "The", the entry "An x" fails "A " and matches "An ", leaving
// "x".
QString stripprefix(const QString& entry, const QStringList& list)
{
    for (const QString& prefix : list)
        if (entry.startsWith(prefix + QLatin1Char(' '), Qt::CaseInsensitive))
            return entry.mid(prefix.size() + 1);
    return entry;
}

// Only ASCII digits count, so full-width "５" or "²" never start a padded run.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// With smartsort on, each maximal run of ASCII digits is left-padded with zeros to 12 characters,
// so runs of up to 12 digits order by value under plain text comparison. "Track 2" becomes "Track
// 000000000002" and sorts before "Track 000000000010". The 13-digit "1234567890123" stays as it
// is.
QString padthis(const QString& text, bool smartsort)
{
    if (!smartsort)
        return text;
    QString out;
    QString run;
    for (QChar c : text) {
        if (isDigit(c)) {
            run += c;
            continue;
        }
        if (!run.isEmpty())
            out += QString(std::max<qsizetype>(0, 12 - run.size()), QLatin1Char('0')) + run;
        run.clear();
        out += c;
    }
    // A digit run at the very end has no following character to flush it, so it is padded here.
    if (!run.isEmpty())
        out += QString(std::max<qsizetype>(0, 12 - run.size()), QLatin1Char('0')) + run;
    return out;
}

// The title case of a character: Qt's one-to-one mapping, but for the letters
// among the pieces below whose title case is two characters.
QString titleCase(char32_t cp)
{
    if (cp == U'ß')
        return QStringLiteral("Ss");
    if (cp == U'ŉ')
        return QStringLiteral("ʼN");
    return fromCodePoint(QChar::toTitleCase(cp));
}

// The word is split into code points so that a surrogate pair at the start is title-cased as one
// letter. The rest is rebuilt unit for unit and lower-cased as a whole. An empty word comes back
// unchanged.
QString titleFirstLowerRest(const QString& word)
{
    if (word.isEmpty())
        return word;
    const std::vector<char32_t> cps = codePoints(word);
    QString rest;
    for (std::size_t i = 1; i < cps.size(); ++i)
        rest += fromCodePoint(cps[i]);
    return titleCase(cps[0]) + rest.toLower();
}

// Works on the full entry, prefix included, because this gives the display text and not the sort
// key. Rows 1 and 2 lower-case or upper-case everything. Row 3 treats each word this way. Row 4
// title-cases only the first character and lower-cases the rest. Any other value, such as 0 or the
// 7 that randomOptions can pick, leaves the entry as it is.
QString docasechange(const QString& entry, int row)
{
    switch (row) {
    case 1: return entry.toLower();
    case 2: return entry.toUpper();
    // Each white-space QChar ends a word and is kept in place. Two spaces in a row give an empty
    // word, which passes through unchanged.
    case 3: {
        QString out;
        QString word;
        for (QChar c : entry) {
            if (c.isSpace()) {
                out += titleFirstLowerRest(word) + c;
                word.clear();
            } else {
                word += c;
            }
        }
        return out + titleFirstLowerRest(word);
    }
    case 4: return titleFirstLowerRest(entry);
    default: return entry;
    }
}

// The caseless form comes from ::reference::caseless, declared outside this namespace, so the
// comparison of display texts here does not use the engine's own folding.
QString folded(const QString& text) { return ::reference::caseless(text); }

// Lower case, NFKD, marks dropped, ligatures spelled out, the rest "?".
QByteArray asciiForm(const QString& key)
{
    QByteArray out;
    // After NFKD, "é" becomes "e" plus a combining acute, which the mark branch drops. "²" becomes
    // "2". "œ" has no decomposition and is spelled "oe" below. "中" becomes "?".
    for (char32_t cp : codePoints(key.toLower().normalized(QString::NormalizationForm_KD))) {
        if (cp < 0x80)
            out += char(QChar::toLower(cp));
        else if (QChar::isMark(cp))
            continue;
        else if (cp == U'œ')
            out += "oe";
        else if (cp == U'æ')
            out += "ae";
        else if (cp == U'ß')
            out += "ss";
        else
            out += '?';
    }
    return out;
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// key is the lower-cased, padded, prefix-stripped text used for ordering. display is the
// case-changed full entry that is written out. stripped is the prefix-free entry that headers are
// taken from.
struct Row {
    QString key;
    QString display;
    QString stripped;
};

// The row comparison exactly as the list's hook decides a pair: numbers and
// keys equal but for letter case take the default order (lower case, code
// point), the rest their ASCII forms. Only used where it is a consistent
// order: on keys that are all ASCII.
int literalCompare(const QString& t1, const QString& t2, bool accentsort)
{
    bool number1 = false;
    bool number2 = false;
    // If either side parses as a double, the pair falls back to the lower-case code-point order.
    // So "10" against "9" compares as text, and "10" comes first because '1' < '9'.
    t1.toDouble(&number1);
    t2.toDouble(&number2);
    if (number1 || number2 || !accentsort || t1.compare(t2, Qt::CaseInsensitive) == 0)
        return t1.toLower().compare(t2.toLower());
    // Otherwise the pair compares by the bytes of the two ASCII forms.
    const QByteArray a = asciiForm(t1);
    const QByteArray b = asciiForm(t2);
    return a < b ? -1 : (b < a ? 1 : 0);
}

// titleLength stays -1 when no title is written, and count is the number of rows emitted.
struct Result {
    QString text;
    int count = 0;
    int titleLength = -1;
};

// The first character in upper case; but when its caseless form is several
// letters ("ß": "ss"), the first of them (with its marks) in upper case. With
// accented sort on, a character outside ASCII whose ASCII form begins with a
// letter or digit gives that one in upper case.
QString headerLetter(const QString& stripped, bool accentsort)
{
    const std::vector<char32_t> cps = codePoints(stripped);
    if (cps.empty())
        return QString();
    const QString first = fromCodePoint(cps[0]);
    // With accent sort, "é" has the ASCII form "e" and gives "E". "中" gives "?", which is not a
    // letter, so it falls through to the caseless path.
    if (accentsort && cps[0] >= 0x80) {
        const QByteArray ascii = asciiForm(first);
        if (!ascii.isEmpty() && QChar::isLetterOrNumber(char32_t(ascii[0])))
            return QString(QChar::fromLatin1(ascii[0]).toUpper());
    }
    // Skips the marks after the first caseless code point. If nothing follows them, the original
    // first character is upper-cased whole. When more follows, as with "ss" for "ß", only the
    // first code point and its marks are kept, so the header is "S".
    const std::vector<char32_t> caseless = codePoints(folded(first));
    std::size_t letter = 1;
    while (letter < caseless.size() && QChar::isMark(caseless[letter]))
        ++letter;
    if (letter == caseless.size())
        return first.toUpper();
    QString out;
    for (std::size_t i = 0; i < letter; ++i)
        out += fromCodePoint(caseless[i]);
    return out.toUpper();
}

// Entries are split on '\n' only, so a "\r" inside an entry stays part of it.
Result run(const QString& source, const QString& title, const SortOptions& options, const QString& mode)
{
    const QStringList list = prefixes(options.ignoreprefix);
    std::vector<Row> rows;
    QSet<QString> foldedDisplays;
    for (const QString& entry : source.split(QLatin1Char('\n'))) {
        // Equal, letter case ignored, to the display text of an accepted row.
        const bool duplicate = options.checkdups && foldedDisplays.contains(folded(entry));
        if (duplicate || entry.trimmed().isEmpty())
            continue;
        const QString stripped = stripprefix(entry, list);
        const QString display = docasechange(entry, options.casechange);
        // Lower case of a named copy: Qt maps a temporary in place and, when the
        // text grows ("İ" -> "i̇"), turns a lone surrogate into U+FFFD.
        const QString padded = padthis(stripped, options.smartsort);
        // The key is lower-cased after padding, so the zeros added by padthis are already in
        // place.
        rows.push_back(Row{padded.toLower(), display, stripped});
        foldedDisplays.insert(folded(display));
    }

    // The mode is compared without letter case, so "NoSort" and "DESCENDING" act like their
    // lower-case forms.
    const QString lowerMode = mode.toLower();
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // One of three orders is chosen. If every key is ASCII, literalCompare is used. Otherwise,
    // with accent sort, the ASCII forms compare bytewise. Otherwise the code-point sequences
    // compare lexicographically. stable_sort keeps input order among equal keys. Descending is the
    // ascending order reversed, so ties come out in reverse input order.
    if (lowerMode != QLatin1String("nosort")) {
        const bool allAscii = std::all_of(rows.begin(), rows.end(), [](const Row& r) { return isAscii(r.key); });
        std::vector<QByteArray> asciiForms;
        std::vector<std::vector<char32_t>> lowerCodePoints;
        for (const Row& row : rows) {
            asciiForms.push_back(asciiForm(row.key));
            lowerCodePoints.push_back(codePoints(row.key));
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (allAscii)
                return literalCompare(rows[a].key, rows[b].key, options.accentsort) < 0;
            if (options.accentsort)
                return asciiForms[a] < asciiForms[b];
            return lowerCodePoints[a] < lowerCodePoints[b];
        });
        if (lowerMode != QLatin1String("ascending"))
            std::reverse(order.begin(), order.end());
    }

    Result result;
    // A title of only white space writes nothing and leaves titleLength at -1.
    if (!title.trimmed().isEmpty()) {
        const QString upper = title.toUpper();
        // titleLength is the upper-cased title up to its first line break of any of the four
        // kinds. "two\nlines" gives 3, and "straße" gives 7 because the upper-case form is
        // "STRASSE".
        result.titleLength = int(upper.indexOf(QRegularExpression(QStringLiteral("[\r\n\u2028\u2029]"))));
        if (result.titleLength < 0)
            result.titleLength = int(upper.size());
        result.text = upper + QStringLiteral("\n\n");
    }
    // Any other mode, such as "sideways", returns only the title with a count of 0.
    if (lowerMode != QLatin1String("ascending") && lowerMode != QLatin1String("descending")
        && lowerMode != QLatin1String("nosort"))
        return result;

    // Index numbers are zero-padded to the digit count of the row total. With 40 rows, the first
    // line starts "01. ".
    const int width = int(QString::number(rows.size()).size());
    QString previous;
    bool groupWritten = false;
    for (std::size_t row : order) {
        ++result.count;
        // Headers appear only in sorted modes. A new one is written when the folded letter differs
        // from the previous one.
        if (options.addalphaheader && lowerMode != QLatin1String("nosort")) {
            const QString letter = headerLetter(rows[row].stripped, options.accentsort);
            if (folded(letter) != folded(previous)) {
                QString header = letter;
                bool write = true;
                // With groupnumbers, every single-digit header collapses into one "0-9" that is
                // written once. previous still moves to the new digit, so a change from "1" to "2"
                // writes nothing more.
                if (letter.size() == 1 && isDigit(letter[0]) && options.groupnumbers) {
                    write = !groupWritten;
                    groupWritten = true;
                    header = QStringLiteral("0-9");
                }
                if (write)
                    result.text +=
                        (previous.isEmpty() ? QString() : QStringLiteral("\n")) + header + QStringLiteral("\n\n");
                previous = letter;
            }
        }
        if (options.addindexno)
            result.text += QStringLiteral("%1. ").arg(result.count, width, 10, QLatin1Char('0'));
        result.text += rows[row].display + QLatin1Char('\n');
    }
    return result;
}

} // namespace reference

// Pieces entries are made of: prefixes, letters in both cases, digits and
// long digit runs, white space of several kinds, a carriage return, accented
// and ligature letters, a combining mark, signs whose ASCII forms are digits,
// CJK, full-width digits, astral letters (surrogate pairs) and lone surrogates.
const QStringList& pieces()
{
    // Built once on first use and shared by every test in this file.
    static const QStringList list = [] {
        QStringList out;
        for (const char* text : {"The ",
                                 "the ",
                                 "A ",
                                 "An ",
                                 "a",
                                 "B",
                                 "b",
                                 "e",
                                 "E",
                                 "s",
                                 "S",
                                 "z",
                                 "Z",
                                 "0",
                                 "1",
                                 "2",
                                 "9",
                                 "10",
                                 "1234567890123",
                                 "007",
                                 " ",
                                 "  ",
                                 "\t",
                                 "\r",
                                 "-",
                                 ".",
                                 "+",
                                 "e5",
                                 "é",
                                 "É",
                                 "è",
                                 "Œ",
                                 "œ",
                                 "æ",
                                 "ß",
                                 "ẞ",
                                 "ø",
                                 "ñ",
                                 "ı",
                                 "İ",
                                 "²",
                                 "¼",
                                 "①",
                                 "中",
                                 "５",
                                 "𝐀",
                                 "𝐚",
                                 "😀",
                                 "ǅ",
                                 "ŉ",
                                 "\xc2\xa0",
                                 "\u2028",
                                 "Abba",
                                 "abba",
                                 "Beatles",
                                 "Étoile",
                                 "Track "})
            out << QString::fromUtf8(text);
        // A lone surrogate cannot be carried by valid UTF-8, and fromUtf8 on a C string stops at a
        // NUL. So these four are added as single QChars: the two surrogate halves, a bare
        // combining acute and NUL.
        out << QString(QChar(char16_t(0xd835))) << QString(QChar(char16_t(0xdc00))) << QString(QChar(char16_t(0x0301)))
            << QString(QChar(char16_t(0)));
        return out;
    }();
    return list;
}

QString randomEntry(QRandomGenerator& random)
{
    QString entry;
    // Takes zero to five pieces, since bounded(0, 6) excludes 6. An empty entry is possible, and
    // run drops it as blank.
    const int length = random.bounded(0, 6);
    for (int i = 0; i < length; ++i)
        entry += pieces()[random.bounded(int(pieces().size()))];
    // Long common beginnings reach past what a key's first bytes tell apart.
    if (random.bounded(6) == 0)
        entry.prepend(QStringLiteral("common beginning of many entries "));
    return entry;
}

SortOptions randomOptions(QRandomGenerator& random)
{
    // The separators mix "\r", "\n" and "\r\n". "\n" alone gives two empty prefixes, and "" gives
    // none.
    static const char* const prefixTexts[] = {"A\rAn\rThe", "A\nAn\nThe",    "",          "\n", "the \nA",
                                              "A\r\nThe",   "The\nThe Beat", "é\nÉtoile", "𝐀"};
    SortOptions options;
    options.ignoreprefix = QString::fromUtf8(prefixTexts[random.bounded(int(std::size(prefixTexts)))]);
    // About one time in six this picks 7, and otherwise 0 to 4, so the default branch of
    // docasechange is reached both by 0 and by a value out of range.
    options.casechange = random.bounded(6) == 5 ? 7 : random.bounded(5);
    options.smartsort = random.bounded(2);
    options.checkdups = random.bounded(2);
    options.addalphaheader = random.bounded(2);
    options.groupnumbers = random.bounded(2);
    options.addindexno = random.bounded(2);
    options.accentsort = random.bounded(2);
    return options;
}

QString describe(const SortOptions& o, const QString& mode)
{
    // The prefixes are HTML-escaped before they go into the failure message.
    return QStringLiteral("mode %1 prefixes '%2' case %3 smart %4 dups %5 headers %6 group %7 index %8 accent %9")
        .arg(mode, o.ignoreprefix.toHtmlEscaped())
        .arg(o.casechange)
        .arg(o.smartsort)
        .arg(o.checkdups)
        .arg(o.addalphaheader)
        .arg(o.groupnumbers)
        .arg(o.addindexno)
        .arg(o.accentsort);
}

void expectSameAsReference(const QString& source, const QString& title, const SortOptions& options, const QString& mode)
{
    // Both results are computed before either is checked. The engine's text must match the
    // reference text before count and titleLength are compared at all.
    const auto sorted = sortList(source, title, options, mode);
    const reference::Result want = reference::run(source, title, options, mode);
    ASSERT_TRUE(sorted.ok());
    const SortResult& got = *sorted;
    if (got.text != want.text) {
        const QStringList a = got.text.split(QLatin1Char('\n'));
        const QStringList b = want.text.split(QLatin1Char('\n'));
        qsizetype i = 0;
        // Finds the first line where the two texts differ.
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        // Shows up to two lines before the first differing line and up to three from it, joined by
        // '|'. Units that are not printable ASCII appear as hex in angle brackets.
        auto show = [](const QStringList& l, qsizetype i) {
            QString out;
            for (qsizetype k = std::max<qsizetype>(0, i - 2); k < std::min(l.size(), i + 3); ++k) {
                for (QChar c : l[k])
                    out +=
                        c.unicode() < 0x80 && c.isPrint() ? QString(c) : QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
                out += QLatin1Char('|');
            }
            return out.toStdString();
        };
        FAIL() << describe(options, mode).toStdString() << "\nline " << i << "\n got:  " << show(a, i)
               << "\n want: " << show(b, i);
    }
    ASSERT_EQ(got.count, want.count);
    ASSERT_EQ(got.titleLength, want.titleLength);
}

// The case variants check that the mode is read without letter case. "sideways" checks the branch
// that outputs only the title.
const QStringList kModes = {QStringLiteral("ascending"), QStringLiteral("descending"), QStringLiteral("nosort"),
                            QStringLiteral("Ascending"), QStringLiteral("DESCENDING"), QStringLiteral("NoSort"),
                            QStringLiteral("sideways")};

TEST(SortReference, randomRunsGiveWhatThePlainRulesGive)
{
    // A fixed seed makes each failing round repeat exactly.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 1000; ++round) {
        QStringList entries;
        const int count = random.bounded(0, 40);
        for (int i = 0; i < count; ++i) {
            // One in five entries after the first is an upper-case or lower-case copy of an
            // earlier entry, so checkdups has duplicates to remove.
            if (i > 0 && random.bounded(5) == 0) {
                // A case variant of an earlier entry, for the duplicate test.
                const QString earlier = entries[random.bounded(i)];
                entries << (random.bounded(2) ? earlier.toUpper() : earlier.toLower());
            } else {
                entries << randomEntry(random);
            }
        }
        const QString source = entries.join(QLatin1Char('\n'));
        // The titles cover empty, blank, one that grows when upper-cased, two lines and a leading
        // astral letter.
        static const char* const titles[] = {"", "   ", "my list", "straße", "two\nlines", "\t𝐚bc "};
        const QString title = QString::fromUtf8(titles[random.bounded(int(std::size(titles)))]);
        const SortOptions options = randomOptions(random);
        expectSameAsReference(source, title, options, kModes[random.bounded(int(kModes.size()))]);
    }
}

TEST(SortReference, asciiListsFollowTheRowComparisonLiterally)
{
    // Only ASCII: numbers against words, signs, exponents and spaces, where
    // the hook's mixed rule is itself a consistent order.
    static const char* const pool[] = {"10",    "9",     "-3", "+4",   "1e5",     "1.5",      " 7 ",
                                       "apple", "Apple", "b",  "B-52", "Track 2", "Track 10", "the end",
                                       "An x",  "0",     "e",  "E",    "-",       ".",        "~"};
    QRandomGenerator random(42);
    for (int round = 0; round < 200; ++round) {
        QStringList entries;
        for (int i = random.bounded(0, 25); i > 0; --i)
            entries << QString::fromLatin1(pool[random.bounded(int(std::size(pool)))]);
        SortOptions options = randomOptions(random);
        // The prefixes are fixed here, so stripping always applies to "An x" and "the end".
        options.ignoreprefix = QStringLiteral("A\nAn\nThe");
        for (const QString& mode : {QStringLiteral("ascending"), QStringLiteral("descending")})
            expectSameAsReference(entries.join(QLatin1Char('\n')), QString(), options, mode);
    }
}

TEST(SortReference, largeRunsSplitBetweenWorkersGiveWhatThePlainRulesGive)
{
    // Every part boundary falls somewhere different for each size.
    partSizeDivisor() = 512;
    QRandomGenerator random(77);
    // The sizes sit on both sides of 64 and include odd values such as 1021, so part boundaries
    // land in many places.
    for (int size : {1, 2, 63, 64, 65, 300, 1021, 3000}) {
        QStringList entries;
        for (int i = 0; i < size; ++i)
            entries << (i > 0 && random.bounded(4) == 0 ? entries[random.bounded(i)].toUpper() : randomEntry(random));
        const QString source = entries.join(QLatin1Char('\n'));
        for (int variant = 0; variant < 4; ++variant) {
            const SortOptions options = randomOptions(random);
            for (const QString& mode :
                 {QStringLiteral("ascending"), QStringLiteral("descending"), QStringLiteral("nosort")})
                expectSameAsReference(source, QStringLiteral("t"), options, mode);
        }
    }
    // Sets the divisor back to 1 for the tests that follow.
    partSizeDivisor() = 1;
}

} // namespace

namespace {

TEST(SortReference, veryLongLinesGiveWhatThePlainRulesGive)
{
    QRandomGenerator random(3);
    QString mixed;
    // Builds a line of at least 40000 characters from random pieces.
    while (mixed.size() < 40000)
        mixed += pieces()[random.bounded(int(pieces().size()))];
    // Replaces '\n' so the mixed text stays one entry after the split.
    mixed.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The third entry is an upper-case variant of the first, so prefixes and duplicates meet on
    // very long lines. The two 30000-digit runs are far past the 12-character padding and differ
    // only in a trailing 'x'.
    const QStringList entries{QStringLiteral("The ") + mixed,
                              QString(30000, QLatin1Char('7')),
                              (QStringLiteral("THE ") + mixed).toUpper(),
                              mixed.left(20000),
                              QStringLiteral("short"),
                              QString(30000, QLatin1Char('7')) + QLatin1Char('x')};
    const QString source = entries.join(QLatin1Char('\n'));
    for (int variant = 0; variant < 8; ++variant) {
        const SortOptions options = randomOptions(random);
        for (const QString& mode : {QStringLiteral("ascending"), QStringLiteral("descending")})
            expectSameAsReference(source, QString(), options, mode);
    }
}

} // namespace
