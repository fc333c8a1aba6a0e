// Escaping of text and names, whole-number measures and the scan of
// stylesheet definitions.
#include "rtf/writer/RTFDictionary.h"
#include "rtf/writer/RTFEncoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace orvanel::rtf;

namespace {

// One UTF-16 input and the exact Latin-1 output the escape function must give for it.
struct EscapeCase {
    const char16_t* input;
    const char* expected;
};

} // namespace

TEST(RTFEncoding, escapeRTFTextWritesEachRangeInItsForm)
{
    const EscapeCase cases[] = {
        {u"word", "word"},
        {u"a{b}\\c", "a\\{b\\}\\\\c"},
        {u"\u00e9", "\\'e9"},
        {u"\u00a0\u00ff", "\\'a0\\'ff"},
        {u"\u20ac", "\\uc0\\u8364 "},
        {u"\ufffd", "\\uc0\\u-3 "},
        {u"\u8000", "\\uc0\\u-32768 "},
        {u"\u7fff", "\\uc0\\u32767 "},
        {u"\u0100", "\\uc0\\u256 "},
        // C1 controls must not look like Windows-1252 punctuation.
        {u"\u0080\u009f", "\\uc0\\u128 \\uc0\\u159 "},
        // Above U+FFFF: a surrogate pair of \u words.
        {u"\U0001F600", "\\uc0\\u-10179 \\u-8704 "},
        {u"x\U00010000y", "x\\uc0\\u-10240 \\u-9216 y"},
        // Line breaks of any kind become one \line each; tabs stay.
        {u"a\nb", "a\\line b"},
        {u"a\rb", "a\\line b"},
        {u"a\r\nb", "a\\line b"},
        {u"a\n\nb", "a\\line \\line b"},
        {u"a\tb", "a\tb"},
        // Other control characters would cut the text short in some readers.
        {u"a\u000cc\u001fd\u007fe", "a\\'0cc\\'1fd\\'7fe"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeRTFText(QString::fromUtf16(c.input)), QString::fromLatin1(c.expected))
            << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(RTFEncoding, escapeRTFTextEscapesNul)
{
    // NUL is escaped as \'00 like other control characters, not dropped or taken as the end of the
    // text.
    const QString text = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    EXPECT_EQ(escapeRTFText(text), QStringLiteral("a\\'00b"));
}

TEST(RTFEncoding, escapeRTFTextReplacesStraySurrogates)
{
    const QChar high(char16_t(0xD83D));
    const QChar low(char16_t(0xDE00));
    EXPECT_EQ(escapeRTFText(QString(high) + QLatin1Char('a')), QStringLiteral("\\uc0\\u-3 a"));
    EXPECT_EQ(escapeRTFText(QString(low)), QStringLiteral("\\uc0\\u-3 "));
}

TEST(RTFEncoding, escapeRTFNameHidesEntryDelimiters)
{
    const EscapeCase cases[] = {
        {u"Times New Roman", "Times New Roman"},
        {u"a}b", "a\\'7db"},
        {u"a{b", "a\\'7bb"},
        {u"a\\b", "a\\'5cb"},
        {u"a;b", "a\\'3bb"},
        {u"a\tb\nc", "a\\'09b\\'0ac"},
        {u"Caf\u00e9", "Caf\\'e9"},
        {u" padded name ", "\\'20padded name\\'20"},
        {u" ", "\\'20"},
        {u"\u20ac", "\\uc0\\u8364 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeRTFName(QString::fromUtf16(c.input)), QString::fromLatin1(c.expected))
            << QString::fromUtf16(c.input).toStdString();
    }
}

// saturatedRTFNumber truncates toward zero and clamps to rtfNumberMin..rtfNumberMax, with NaN as
// 0.
TEST(RTFEncoding, measuresSaturateAndNaNBecomesZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(saturatedRTFNumber(319.92), 319);
    EXPECT_EQ(saturatedRTFNumber(-359.9), -359);
    EXPECT_EQ(saturatedRTFNumber(nan), 0);
    EXPECT_EQ(saturatedRTFNumber(inf), rtfNumberMax);
    EXPECT_EQ(saturatedRTFNumber(-inf), rtfNumberMin);
    EXPECT_EQ(saturatedRTFNumber(1e300), rtfNumberMax);
    EXPECT_EQ(saturatedRTFNumber(-1e300), rtfNumberMin);

    // Sizes whose double fits the 32-bit range are written exactly; only
    // the ones beyond it saturate.
    const std::pair<qint64, qint64> sizes[] = {
        {12, 24},
        {-3, -6},
        {1073741823, 2147483646},
        {1073741824, rtfNumberMax},
        {-1073741824, rtfNumberMin},
        {-1073741825, rtfNumberMin},
        {std::numeric_limits<qint64>::max(), rtfNumberMax},
        {std::numeric_limits<qint64>::min(), rtfNumberMin},
    };
    // halfPoints doubles: 1073741823 gives 2147483646, 1073741824 would give 2147483648 and
    // saturates, and -1073741824 gives exactly rtfNumberMin.
    for (const auto& [points, halves] : sizes)
        EXPECT_EQ(halfPoints(points), halves) << points;

    // truncatedInteger cuts toward zero and clamps to the qint64 limits; roundedInteger rounds
    // halves away from zero.
    EXPECT_EQ(truncatedInteger(nan), 0);
    EXPECT_EQ(truncatedInteger(-2.9), -2);
    EXPECT_EQ(truncatedInteger(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(truncatedInteger(-inf), std::numeric_limits<qint64>::min());
    EXPECT_EQ(roundedInteger(11.5), 12);
    EXPECT_EQ(roundedInteger(-11.5), -12);
    EXPECT_EQ(roundedInteger(11.49), 11);
    // 0.49999999999999994 is the largest double below 0.5, so it must round to 0.
    EXPECT_EQ(roundedInteger(0.49999999999999994), 0);
    EXPECT_EQ(roundedInteger(nan), 0);
    EXPECT_EQ(roundedInteger(inf), std::numeric_limits<qint64>::max());
}

// An optional minus, digits and an optional trailing space are read; anything else, empty or
// sign-only included, gives 0, and 400 nines exceed the double range and give infinity.
TEST(RTFEncoding, parameterValueReadsSignedDigitsOnly)
{
    EXPECT_EQ(parameterValue(u"240 "), 240.0);
    EXPECT_EQ(parameterValue(u"-360"), -360.0);
    EXPECT_EQ(parameterValue(u""), 0.0);
    EXPECT_EQ(parameterValue(u" "), 0.0);
    EXPECT_EQ(parameterValue(u"-"), 0.0);
    EXPECT_EQ(parameterValue(u"12a"), 0.0);
    EXPECT_TRUE(std::isinf(parameterValue(QString(400, QLatin1Char('9')))));
}

// Words are taken from the front while they are lower-case letters with an optional signed number;
// a word keeps its one trailing space, and the rest, trimmed, is the name.
TEST(RTFEncoding, splitStyleDefinitionTakesEveryLeadingWord)
{
    struct Case {
        const char* definition;
        QStringList words;
        const char* name;
    };
    // A minus without digits is no parameter, so "\li-x" leaves "-x" as the name; upper case ends
    // the scan at once; words after the name stay in it.
    const Case cases[] = {
        {"\\ql \\fi-360 \\sb240 \\fs24 \\b Heading 1",
         {"\\ql ", "\\fi-360 ", "\\sb240 ", "\\fs24 ", "\\b "},
         "Heading 1"},
        {"\\sb240\\sa60\\keepn\\b\\f1\\fs32 heading 1",
         {"\\sb240", "\\sa60", "\\keepn", "\\b", "\\f1", "\\fs32 "},
         "heading 1"},
        {"\\b", {"\\b"}, ""},
        {"\\fs24", {"\\fs24"}, ""},
        {"", {}, ""},
        {"   ", {}, ""},
        {"Plain", {}, "Plain"},
        {"\\b  Two spaces ", {"\\b "}, "Two spaces"},
        {"\\li-x", {"\\li"}, "-x"},
        {"\\ql\r\n\\b Normal", {"\\ql", "\\b "}, "Normal"},
        {"\\Bold x", {}, "\\Bold x"},
        {"\\b Name \\i tail", {"\\b "}, "Name \\i tail"},
    };
    for (const auto& c : cases) {
        const RTFStyleDefinition split = splitStyleDefinition(QString::fromLatin1(c.definition));
        EXPECT_EQ(split.words, c.words) << c.definition;
        EXPECT_EQ(split.name, QString::fromLatin1(c.name)) << c.definition;
    }
}

TEST(RTFEncoding, splitStyleDefinitionHandlesLongDefinitions)
{
    // Long runs of words must not exhaust the stack (a backtracking regular
    // expression does on these).
    QString definition;
    // 200000 words of "\b " put 600000 characters ahead of the name.
    for (int i = 0; i < 200000; ++i)
        definition += QStringLiteral("\\b ");
    definition += QStringLiteral("Name");
    const RTFStyleDefinition split = splitStyleDefinition(definition);
    EXPECT_EQ(split.words.size(), 200000);
    EXPECT_EQ(split.name, QStringLiteral("Name"));
}

// keys() keeps first-arrival order; setting an existing key changes only its value, and asking for
// a missing one throws.
TEST(RTFDictionary, listsKeysInFirstInsertionOrder)
{
    RTFDictionary dictionary;
    dictionary.setValue("b", "");
    dictionary.setValue("a", "");
    dictionary.setValue("b", "\\f1");
    EXPECT_EQ(dictionary.keys(), QStringList({"b", "a"}));
    EXPECT_EQ(dictionary.value("b"), QStringLiteral("\\f1"));
    EXPECT_EQ(dictionary.keyCount(), 2);
    dictionary.remove("b");
    EXPECT_EQ(dictionary.keys(), QStringList({"a"}));
    EXPECT_THROW(dictionary.value("b"), RTFMissingKeyError);
    dictionary.removeAll();
    EXPECT_EQ(dictionary.keyCount(), 0);
}

TEST(RTFEncoding, splitStyleDefinitionUnicodeWordsBelongToTheName)
{
    const RTFStyleDefinition split = splitStyleDefinition(u"\\b \\uc0\\u8364 uro");
    EXPECT_EQ(split.words, QStringList({"\\b "}));
    EXPECT_EQ(split.name, QStringLiteral("\\uc0\\u8364 uro"));
    EXPECT_EQ(splitStyleDefinition(u"\\u-10179 x").name, QStringLiteral("\\u-10179 x"));
    EXPECT_EQ(splitStyleDefinition(u"\\ul \\up2 x").words, QStringList({"\\ul ", "\\up2 "}));
}
