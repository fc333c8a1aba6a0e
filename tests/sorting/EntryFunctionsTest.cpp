// Keys, prefixes, smart numbers, case changes, index numbers and the ASCII form.
#include "sorting/EntryFunctions.h"
#include "platform/ListLines.h"
#include "sorting/CaseMapping.h"

#include "CaseChangingCodePoints.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orvanel::sorting;

namespace {

// Built from SortOptions' default ignoreprefix text; the SortKey table relies on it, e.g. "The
// Beatles" keys as "beatles".
const QStringList kDefaultPrefixes = prefixList(SortOptions().ignoreprefix);

// One stripprefix row: the prefix text with \r or \n between prefixes, the entry, and what should
// remain.
struct PrefixCase {
    const char* prefixes; // as the prefix area holds them
    const char* entry;
    const char* stripped;
};

// Line breaks print as "|" so that a failing row reads on one line.
void PrintTo(const PrefixCase& c, std::ostream* os)
{
    *os << '[' << QString::fromUtf8(c.prefixes).replace('\r', '|').replace('\n', '|').toStdString() << "] " << c.entry
        << '.';
}

class StripPrefix : public ::testing::TestWithParam<PrefixCase> {};

// The table covers case-insensitive matching ("the beatles", "THE Who"), whole words only
// ("Theater", "A-team"), removal of only the first prefix ("A An" gives "An"), a prefix with no
// space after it staying ("The"), and a leading space blocking any match.
TEST_P(StripPrefix, stripsFirstMatchingPrefixFollowedByOneSpace)
{
    const PrefixCase& c = GetParam();
    const QString entry = QString::fromUtf8(c.entry);
    EXPECT_EQ(stripprefix(entry, prefixList(QString::fromUtf8(c.prefixes))).toString(), QString::fromUtf8(c.stripped))
        << c.entry;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StripPrefix,
    ::testing::Values(PrefixCase{"A\rAn\rThe", "The Beatles", "Beatles"},
                      PrefixCase{"A\rAn\rThe", "the beatles", "beatles"}, PrefixCase{"A\rAn\rThe", "THE Who", "Who"},
                      PrefixCase{"A\rAn\rThe", "Theater", "Theater"}, PrefixCase{"A\rAn\rThe", "A-team", "A-team"},
                      PrefixCase{"A\rAn\rThe", "An apple", "apple"}, PrefixCase{"A\rAn\rThe", "A An", "An"},
                      PrefixCase{"A\rAn\rThe", "The", "The"}, PrefixCase{"A\rAn\rThe", "The ", ""},
                      PrefixCase{"A\rAn\rThe", " The Who", " The Who"}, PrefixCase{"A\nAn\nThe", "An owl", "owl"},
                      // An empty line is the empty prefix: one leading space goes.
                      PrefixCase{"A\n\nThe", "  two spaces", " two spaces"},
                      PrefixCase{"A\n\nThe", "no space", "no space"},
                      // A trailing newline leaves an empty last line, which is a prefix too.
                      PrefixCase{"The\n", " x", "x"},
                      // A prefix ending in a space needs a second space in the entry.
                      PrefixCase{"The ", "The Who", "The Who"}, PrefixCase{"The ", "The  Who", "Who"},
                      PrefixCase{"Les Les\nLe", "les les Misérables", "Misérables"},
                      // An empty prefix text means no prefixes at all.
                      PrefixCase{"", " leading", " leading"}, PrefixCase{"Ä", "ä bc", "bc"}));

// Empty text yields no prefixes at all, while two returns in a row yield an empty prefix between
// them; normalisePrefixText turns every \r into \n.
TEST(PrefixList, emptyTextHasNoPrefixesAndReturnsBecomeLineFeeds)
{
    EXPECT_TRUE(prefixList(QString()).isEmpty());
    EXPECT_EQ(prefixList(QStringLiteral("A\rAn\r\rThe")), (QStringList{"A", "An", "", "The"}));
    EXPECT_EQ(normalisePrefixText(QStringLiteral("A\rAn\nThe")), QStringLiteral("A\nAn\nThe"));
}

// One sortKey row: the entry, whether smart numbers are on, and the expected key.
struct KeyCase {
    const char* entry;
    bool smartsort;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.entry << (c.smartsort ? " smart" : " plain"); }

class SortKey : public ::testing::TestWithParam<KeyCase> {};

// Keys are prefix-stripped and lower-cased, and with smartsort each decimal digit run shorter than
// 12 is zero-padded to 12, e.g. "Track 2" gives "track 000000000002". Runs of 12 or more digits
// stay as they are, and with smartsort off nothing is padded.
TEST_P(SortKey, isStrippedPaddedLowerCase)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(sortKey(QString::fromUtf8(c.entry), kDefaultPrefixes, c.smartsort), QString::fromUtf8(c.key)) << c.entry;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SortKey,
    ::testing::Values(KeyCase{"Track 2", true, "track 000000000002"}, KeyCase{"Track 10", true, "track 000000000010"},
                      KeyCase{"Track 10", false, "track 10"}, KeyCase{"The Beatles", true, "beatles"},
                      KeyCase{"10cc", true, "000000000010cc"}, KeyCase{"5", true, "000000000005"},
                      KeyCase{"a1b22c333", true, "a000000000001b000000000022c000000000333"},
                      KeyCase{"123456789012", true, "123456789012"}, KeyCase{"1234567890123", true, "1234567890123"},
                      KeyCase{"x 12345678901234567890 y", true, "x 12345678901234567890 y"},
                      KeyCase{"The 7 Seas", true, "000000000007 seas"}, KeyCase{"Élan 3", true, "élan 000000000003"},
                      // Only the decimal digits are padded.
                      KeyCase{"x²", true, "x²"}, KeyCase{"", true, ""}));

// "7" gets eleven zeros and an 11-digit run gets one; a run of 12 or more, even one with leading
// zeros, is unchanged. padthis with false returns its text as given.
TEST(ZeroPad, padsShortRunsToTwelveAndLeavesLongOnes)
{
    EXPECT_EQ(zeropad(u"7"), QStringLiteral("000000000007"));
    EXPECT_EQ(zeropad(u"12345678901"), QStringLiteral("012345678901"));
    EXPECT_EQ(zeropad(u"123456789012"), QStringLiteral("123456789012"));
    EXPECT_EQ(zeropad(u"0001234567890123"), QStringLiteral("0001234567890123"));
    EXPECT_EQ(padthis(u"a1", false), QStringLiteral("a1"));
}

// Surrounding spaces, a sign, a point on either side and an exponent are accepted; partial parses,
// inner spaces and non-ASCII digits are not. isNumericCharacter needs exactly one ASCII decimal
// digit, so "²" and "77" fail.
TEST(NumericText, acceptsWhatANumberParserAcceptsWhole)
{
    for (const char* yes : {"0", "000000000012", "  42 ", "-3", "+3", "1.5", ".5", "5.", "1e3", "2E-4"})
        EXPECT_TRUE(isNumericText(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", " ", "-", ".", "1e", "1.2.3", "12a", "a12", "track 000000000002", "1 2", "e5", "١٢"})
        EXPECT_FALSE(isNumericText(QString::fromUtf8(no))) << no;
    EXPECT_TRUE(isNumericCharacter(u"7"));
    EXPECT_FALSE(isNumericCharacter(u""));
    EXPECT_FALSE(isNumericCharacter(u" "));
    EXPECT_FALSE(isNumericCharacter(u"77"));
    EXPECT_FALSE(isNumericCharacter(u"²"));
}

// row is the case-change index in the order of caseChangeRowTexts: 0 none, 1 lower, 2 upper, 3
// each word, 4 first word only.
struct CaseChangeCase {
    int row;
    const char* entry;
    const char* display;
};

void PrintTo(const CaseChangeCase& c, std::ostream* os) { *os << c.row << " " << c.entry; }

class CaseChanges : public ::testing::TestWithParam<CaseChangeCase> {};

// writeCaseChanged is called twice: with nullptr it returns the length needed, then it fills a
// buffer of exactly that size and must return the same count. Qt::Uninitialized leaves the buffer
// unset, so the final comparison also shows that every slot was written.
TEST_P(CaseChanges, giveTheDisplayText)
{
    const CaseChangeCase& c = GetParam();
    const QString entry = QString::fromUtf8(c.entry);
    EXPECT_EQ(docasechange(entry, c.row), QString::fromUtf8(c.display)) << c.row << " " << c.entry;
    QString written(writeCaseChanged(nullptr, entry, c.row), Qt::Uninitialized);
    EXPECT_EQ(writeCaseChanged(written.data(), entry, c.row), written.size());
    EXPECT_EQ(written, QString::fromUtf8(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaseChanges,
    ::testing::Values(CaseChangeCase{0, "tHe bEATLES", "tHe bEATLES"}, CaseChangeCase{1, "tHe bEATLES", "the beatles"},
                      CaseChangeCase{2, "tHe bEATLES", "THE BEATLES"}, CaseChangeCase{3, "tHe bEATLES", "The Beatles"},
                      CaseChangeCase{4, "tHe bEATLES", "The beatles"},
                      CaseChangeCase{3, "  two\tWORDS  here", "  Two\tWords  Here"},
                      CaseChangeCase{3, "rock-n-roll 1st", "Rock-n-roll 1st"},
                      CaseChangeCase{4, " leading Space", " leading space"}, CaseChangeCase{1, "ÉCOLE Ñu", "école ñu"},
                      CaseChangeCase{2, "straße", "STRASSE"}, CaseChangeCase{3, "élan ÉTÉ œuvre", "Élan Été Œuvre"},
                      CaseChangeCase{4, "élan ÉTÉ", "Élan été"},
                      // The first character is a whole code point, not half a surrogate pair.
                      CaseChangeCase{4, "𐐨𐐨 X", "𐐀𐐨 x"}, CaseChangeCase{3, "𐐨a 𐐀B", "𐐀a 𐐀b"},
                      // A word's first letter takes its title case: a ligature or a letter that
                      // stands for two becomes a capital and a small letter.
                      CaseChangeCase{3, "ﬁsh ﬂOW ǆUNGLA ǄEMAL ßIG", "Fish Flow ǅungla ǅemal Ssig"},
                      CaseChangeCase{3, "ŉ ǰ ﬆAR եՒ ᾳ", "ʼN J̌ Star Եւ ᾼ"}, CaseChangeCase{4, "ﬁsh ﬂOW", "Fish ﬂow"},
                      CaseChangeCase{4, "ǄUNGLA ǄEMAL", "ǅungla ǆemal"}, CaseChangeCase{4, "ŉ ß", "ʼN ß"},
                      CaseChangeCase{4, "", ""}));

// The order of these texts must match the casechange numbers used by docasechange.
TEST(CaseChangeRows, areTheFiveTextsInOrder)
{
    EXPECT_EQ(caseChangeRowTexts(),
              (QStringList{"No Case", "All LowerCase", "All UpperCase", "Capitalize 1st Letter of Each Word",
                           "Capitalize 1st Letter of 1st Word"}));
    EXPECT_EQ(spiltbyRowTexts(), (QStringList{"Line", "Paragraph"}));
}

// n is padded to the digit count of rows and followed by ". ", e.g. 7 of 1000000 rows (seven
// digits) gives "0000007. "; with the flag false the result is empty.
TEST(IndexZeroPad, padsToTheDigitsOfTheRowCount)
{
    struct Case {
        qsizetype n, rows;
        const char* text;
    };
    for (const Case& c : {Case{1, 9, "1. "}, Case{9, 9, "9. "}, Case{1, 10, "01. "}, Case{10, 10, "10. "},
                          Case{1, 120, "001. "}, Case{120, 120, "120. "}, Case{7, 1000000, "0000007. "},
                          Case{1, 10000000, "00000001. "}, Case{10000000, 10000000, "10000000. "}})
        EXPECT_EQ(indexzeropad(c.n, c.rows, true), QString::fromUtf8(c.text)) << c.n << "/" << c.rows;
    EXPECT_EQ(indexzeropad(3, 10, false), QString());
}

// Marks are dropped after decomposition and ligatures are spelled out; a character with no ASCII
// form becomes one "?" per code point, so a surrogate-pair emoji gives a single "?", while the
// mathematical bold A maps to "a".
TEST(AsciiForm, decomposesDropsMarksAndSpellsOutLigatures)
{
    struct Case {
        const char* key;
        const char* ascii;
    };
    for (const Case& c : {Case{"abc 12", "abc 12"}, Case{"ÀÉÎõü", "aeiou"}, Case{"œuvre", "oeuvre"},
                          Case{"Æsir", "aesir"}, Case{"straße", "strasse"}, Case{"ﬁn", "fin"}, Case{"ø", "?"},
                          Case{"日本", "??"}, Case{"𝐀b", "ab"}, Case{"😀x", "?x"}, Case{"Ǆ", "dz"}})
        EXPECT_EQ(asciiForm(QString::fromUtf8(c.key)), QString::fromUtf8(c.ascii)) << c.key;
}

TEST(AsciiForm, ofALongKeyIsTheFormsOfItsCharactersInTurn)
{
    // Long keys are converted in pieces: a surrogate pair or a letter and its
    // mark across a piece boundary come out as they do in a short key.
    for (qsizetype fill = 250; fill < 260; ++fill) {
        // Each fill moves the tail by one unit, so the surrogate pair and the e with its accent
        // sit at ten different offsets.
        const QString key = QString(fill, QLatin1Char('b')) + QStringLiteral("𝐀e\u0301Œ中ß");
        EXPECT_EQ(asciiForm(key), QString(fill, QLatin1Char('b')) + QStringLiteral("aeoe?ss")) << fill;
    }
    QString mixed;
    QString expected;
    const QStringList pieces{"a", "É", "𝐀", "\u0301", "ǅ", "²", "中", "ß", "ŉ", " "};
    for (int i = 0; i < 5000; ++i) {
        // (i * 7 + i / 3) % 10 picks pieces in an irregular order: i = 0 to 3 gives 0, 7, 4, 2.
        // This places the lone acute after many different pieces, and the expected text is simply
        // each piece's form in turn.
        const QString& piece = pieces[(i * 7 + i / 3) % pieces.size()];
        mixed += piece;
        expected += asciiForm(piece);
    }
    EXPECT_EQ(asciiForm(mixed), expected);
}

TEST(HeaderLetter, isTheFirstCharacterUpperCasedToOneLetter)
{
    struct Case {
        const char* stripped;
        const char* letter;
    };
    for (const Case& c : {Case{"beatles", "B"}, Case{"10cc", "1"}, Case{"", ""}, Case{"élan", "É"}, Case{"𐐨x", "𐐀"},
                          Case{" x", " "}, Case{"ǆx", "Ǆ"}, Case{"\u212ax", "\u212a"}, Case{"ǰx", "J\u030c"},
                          Case{"ΐx", "\u0399\u0308\u0301"}, Case{"İx", "İ"}})
        EXPECT_EQ(headerLetter(QString::fromUtf8(c.stripped)), QString::fromUtf8(c.letter)) << c.stripped;
    // A character that stands for several letters gives the first of them.
    for (const Case& c : {Case{"ßx", "S"}, Case{"ẞx", "S"}, Case{"ﬁsh", "F"}, Case{"ﬀ", "F"}, Case{"ﬃx", "F"},
                          Case{"ﬅx", "S"}, Case{"ﬆx", "S"}, Case{"ŉx", "ʼ"}, Case{"ẚx", "A"}, Case{"եւ", "Ե"},
                          Case{"ﬓx", "Մ"}, Case{"ﬖx", "Վ"}, Case{"ᾳx", "Α"}, Case{"ᾼx", "Α"}, Case{"ᾴx", "Ά"}})
        EXPECT_EQ(headerLetter(QString::fromUtf8(c.stripped)), QString::fromUtf8(c.letter)) << c.stripped;
    // A lone half of a surrogate pair stays one character.
    const QString lone(QChar(0xD801));
    // A lone high surrogate followed by x yields only the surrogate, not a broken pair.
    EXPECT_EQ(firstCharacter(lone + QStringLiteral("x")).size(), 1);
}

// Every character with a letter case heads a group of one letter, and its
// upper, lower and title case are listed in that group too; except a case
// that is a letter and a mark with no composed form ("ǰ" -> "J" + caron),
// whose first character is the bare letter.
TEST(HeaderLetter, isOneLetterThatNoCaseChangeMoves)
{
    int tried = 0;
    // Starting at 0x80 skips ASCII and tests every other code point whose case changes.
    for (const char32_t cp : orvanel::testing::caseChangingCodePoints(0x80)) {
        const QString one = QString::fromUcs4(&cp, 1);
        ++tried;
        const QString header = headerLetter(one);
        const QList<uint> letter = header.toUcs4();
        ASSERT_FALSE(letter.isEmpty()) << "U+" << std::hex << unsigned(cp);
        // Every code point after the first must be a mark, so a header is one letter plus marks,
        // e.g. J and a caron.
        for (qsizetype i = 1; i < letter.size(); ++i)
            ASSERT_TRUE(QChar::isMark(letter[i])) << "U+" << std::hex << unsigned(cp) << ": " << header.toStdString();
        for (const QString& variant : {one.toUpper(), one.toLower(), titleCase(one)}) {
            const QString composed = variant.normalized(QString::NormalizationForm_C);
            const QList<uint> points = composed.toUcs4();
            // A variant whose composed form is a letter followed by a mark is skipped, because its
            // header is the bare letter.
            if (points.size() > 1 && QChar::isMark(points[1]))
                continue;
            // Caseless forms are compared so that headers differing only in case count as the same
            // group.
            ASSERT_EQ(caselessForm(headerLetter(composed)), caselessForm(header))
                << "U+" << std::hex << unsigned(cp) << ": " << composed.toStdString();
        }
    }
    EXPECT_GT(tried, 2000);
}

TEST(EqualsDisplayText, ignoresLetterCaseOnly)
{
    struct Case {
        const char* entry;
        const char* earlier;
        int casechange;
        bool equal;
    };
    // The unequal ASCII pairs such as "[" and "{", "@" and "`", or "1" and 0x11 differ by 0x20, as
    // letter cases do, yet must not match. Trailing or leading spaces and extra characters also
    // break equality, while "STRASSE" and "straße" match.
    const Case cases[] = {
        {"Apple", "aPPLE", 0, true},
        {"apple", "apple ", 0, false},
        {" apple", "apple", 0, false},
        {"a[b", "a{b", 0, false},
        {"x@", "x`", 0, false},
        {"1", "\x11", 0, false},
        {"STRASSE", "straße", 0, true},
        {"strasse", "STRAßE", 2, true},
        {"École", "éCOLE", 3, true},
        {"ab", "abc", 4, false},
        {"abé", "ab", 0, false},
        {"", "", 0, true},
        {"hello world", "HELLO WORLD", 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equalsDisplayText(QString::fromUtf8(c.entry), QString::fromUtf8(c.earlier), c.casechange), c.equal)
            << c.entry << " / " << c.earlier;
}

TEST(Blank, meansOnlyWhiteSpace)
{
    // No-break and em spaces count as blank, but a zero-width space does not.
    for (const char* blank : {"", " ", "\t", " \t \r", "\u00a0", "\u2003"})
        EXPECT_TRUE(orvanel::platform::isBlank(QString::fromUtf8(blank))) << blank;
    for (const char* text : {"x", " x ", "\t.", "\u200b"})
        EXPECT_FALSE(orvanel::platform::isBlank(QString::fromUtf8(text))) << text;
}

} // namespace
