// Character and paragraph style objects: defined flags and formatting words.
#include "WriterTestSupport.h"

#include "rtf/writer/RTFCharacterStyle.h"
#include "rtf/writer/RTFParagraphStyle.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orvanel::rtf;
using orvanel::rtf::testing::FixedLookups;
using orvanel::rtf::testing::rgb;

namespace {

// Lookups that turn the font name Times into \f2, and the colour keys "255 0 0" and "0 0 255" (red
// green blue separated by spaces) into indexes 3 and 4.
FixedLookups tablesOfTimesAndThreeColours()
{
    FixedLookups lookups;
    lookups.fonts.insert(QStringLiteral("Times"), QStringLiteral("\\f2"));
    lookups.colors.insert(QStringLiteral("255 0 0"), QStringLiteral("3"));
    lookups.colors.insert(QStringLiteral("0 0 255"), QStringLiteral("4"));
    return lookups;
}

// RTFParagraphStyle is passed here as an RTFCharacterStyle, so the same nine character flags are
// checked for both kinds.
void expectNoCharacterFlags(const RTFCharacterStyle& style)
{
    EXPECT_FALSE(style.isBackgroundColorDefined());
    EXPECT_FALSE(style.isBoldDefined());
    EXPECT_FALSE(style.isFontNameDefined());
    EXPECT_FALSE(style.isFontSizeDefined());
    EXPECT_FALSE(style.isItalicDefined());
    EXPECT_FALSE(style.isScriptLevelDefined());
    EXPECT_FALSE(style.isStrikeThroughDefined());
    EXPECT_FALSE(style.isTextColorDefined());
    EXPECT_FALSE(style.isUnderlineDefined());
}

} // namespace

TEST(RTFStyle, namedStyleDefinesNothingAndWritesNothing)
{
    const FixedLookups lookups;
    RTFCharacterStyle character(QStringLiteral("Emphasis"));
    EXPECT_EQ(character.getStyleName(), QStringLiteral("Emphasis"));
    // A style made from a name alone has number 0.
    EXPECT_EQ(character.getStyleNumber(), 0);
    expectNoCharacterFlags(character);
    // With nothing defined, getAttributes returns an empty string.
    EXPECT_EQ(character.getAttributes(lookups), QString());

    RTFParagraphStyle paragraph(QStringLiteral("Body"));
    expectNoCharacterFlags(paragraph);
    EXPECT_FALSE(paragraph.isAfterSpaceDefined());
    EXPECT_FALSE(paragraph.isAlignmentDefined());
    EXPECT_FALSE(paragraph.isBeforeSpaceDefined());
    EXPECT_FALSE(paragraph.isFirstIndentDefined());
    EXPECT_FALSE(paragraph.isLeftMarginDefined());
    EXPECT_FALSE(paragraph.isLineSpacingDefined());
    EXPECT_FALSE(paragraph.isParagraphBackgroundColorDefined());
    EXPECT_FALSE(paragraph.isRightMarginDefined());
    EXPECT_EQ(paragraph.getAttributes(lookups), QString());
}

TEST(RTFStyle, settersDefineEvenOffAndEmptyValues)
{
    const FixedLookups lookups;
    RTFCharacterStyle style(QStringLiteral("s"));
    style.setBold(false);
    style.setFontName(QString());
    style.setFontSize(0);
    style.setItalic(false);
    style.setUnderline(false);
    style.setStrikeThrough(false);
    style.setScriptLevel(1);
    EXPECT_TRUE(style.isBoldDefined());
    EXPECT_TRUE(style.isFontNameDefined());
    EXPECT_TRUE(style.isFontSizeDefined());
    EXPECT_TRUE(style.isItalicDefined());
    EXPECT_TRUE(style.isUnderlineDefined());
    EXPECT_TRUE(style.isStrikeThroughDefined());
    EXPECT_TRUE(style.isScriptLevelDefined());
    EXPECT_EQ(style.getScriptLevel(), 1);
    // Off values, size 0 and the empty font write nothing; the script level
    // has no word of its own in a style.
    EXPECT_EQ(style.getAttributes(lookups), QString());

    style.setFontSize(-4);
    EXPECT_EQ(style.getAttributes(lookups), QString());
    style.setFontSize(12);
    // Font size is given in points and written in half-points, so 12 → \fs24. Sizes of zero and -4
    // wrote nothing above.
    EXPECT_EQ(style.getAttributes(lookups), QStringLiteral("\\fs24 "));
}

TEST(RTFStyle, characterWordsInFixedOrder)
{
    const FixedLookups lookups = tablesOfTimesAndThreeColours();
    RTFCharacterStyle style(QStringLiteral("Strong"));
    style.setTextColor(rgb(255, 0, 0));
    style.setBold(true);
    style.setFontSize(12);
    style.setFontName(QStringLiteral("Times"));
    // Words come out in a fixed order, whatever order the setters ran in: font, size, bold,
    // italic, underline, strike, text colour, background colour. The \f2 and the 3 in \cf3 come
    // from the lookups.
    EXPECT_EQ(style.getAttributes(lookups), QStringLiteral("\\f2 \\fs24 \\b \\cf3 "));

    style.setBackgroundColor(rgb(0, 0, 255));
    style.setStrikeThrough(true);
    style.setUnderline(true);
    style.setItalic(true);
    EXPECT_EQ(style.getAttributes(lookups), QStringLiteral("\\f2 \\fs24 \\b \\i \\ul \\strike \\cf3 \\cb4 "));
}

TEST(RTFStyle, paragraphWordsMeasuresInWholeTwips)
{
    const FixedLookups lookups;
    RTFParagraphStyle style(QStringLiteral("Quote"));
    style.setAlignment(2);
    style.setFirstIndent(-0.25);
    style.setLeftMargin(0.5);
    style.setLineSpacing(1.5);
    style.setItalic(true);
    // Paragraph words come before the character words, in the order alignment, first indent,
    // spacing before and after, margins, line spacing. Here -0.25 × 1440 = -360, 0.5 × 1440 = 720,
    // and 1.5 × 240 = 360 followed by \slmult1.
    EXPECT_EQ(style.getAttributes(lookups), QStringLiteral("\\qc \\fi-360 \\li720 \\sl360 \\slmult1 \\i "));

    RTFParagraphStyle all(QStringLiteral("All"));
    all.setAlignment(3);
    all.setFirstIndent(0.7);
    all.setBeforeSpace(-0.1);
    all.setAfterSpace(0.25);
    all.setLeftMargin(0);
    all.setRightMargin(1);
    all.setLineSpacing(-1);
    all.setBold(true);
    // 0.7 × 1440 falls just below 1008 in floating point and is cut to 1007. Likewise -0.1 × 1440
    // = -144, 0.25 → 360, 1 → 1440, and line spacing -1 → -240. A zero left margin is still
    // written, as \li0.
    EXPECT_EQ(all.getAttributes(lookups),
              QStringLiteral("\\qr \\fi1007 \\sb-144 \\sa360 \\li0 \\ri1440 \\sl-240 \\slmult1 \\b "));
}

TEST(RTFStyle, paragraphWordsAlignmentAndZeroSpacing)
{
    const FixedLookups lookups;
    // 0, 1, 4, 99 and -1 all give \ql; only 2 and 3 produced \qc and \qr in the tests above.
    for (qint64 alignment : {0, 1, 4, 99, -1}) {
        RTFParagraphStyle style(QStringLiteral("a"));
        style.setAlignment(alignment);
        EXPECT_EQ(style.getAttributes(lookups), QStringLiteral("\\ql ")) << alignment;
    }
    RTFParagraphStyle style(QStringLiteral("z"));
    style.setBeforeSpace(0);
    style.setAfterSpace(0);
    style.setLineSpacing(0);
    EXPECT_TRUE(style.isBeforeSpaceDefined());
    EXPECT_TRUE(style.isLineSpacingDefined());
    // Zero spacing before, after and between lines is defined but writes nothing, whereas a zero
    // first indent is written as \fi0.
    EXPECT_EQ(style.getAttributes(lookups), QString());
    style.setFirstIndent(0);
    EXPECT_EQ(style.getAttributes(lookups), QStringLiteral("\\fi0 "));
}

TEST(RTFStyle, lineSpacingAndMeasuresWholeNumbersOnly)
{
    const FixedLookups lookups;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    RTFParagraphStyle fraction(QStringLiteral("f"));
    fraction.setLineSpacing(1.333); // 319.92
    EXPECT_EQ(fraction.getAttributes(lookups), QStringLiteral("\\sl319 \\slmult1 "));

    RTFParagraphStyle notANumber(QStringLiteral("n"));
    notANumber.setLineSpacing(nan);
    notANumber.setBeforeSpace(nan);
    notANumber.setFirstIndent(nan);
    // NaN line spacing and NaN spacing before write nothing, while a NaN first indent is written
    // as \fi0.
    EXPECT_EQ(notANumber.getAttributes(lookups), QStringLiteral("\\fi0 "));

    RTFParagraphStyle huge(QStringLiteral("h"));
    huge.setLeftMargin(inf);
    huge.setRightMargin(-1e300);
    huge.setLineSpacing(1e20);
    huge.setFontSize(std::numeric_limits<qint64>::max());
    // Out-of-range values clamp to the 32-bit range. Infinity and 1e20 × 240 give 2147483647,
    // -1e300 gives -2147483648, and the qint64 maximum font size also ends at 2147483647.
    EXPECT_EQ(huge.getAttributes(lookups),
              QStringLiteral("\\li2147483647 \\ri-2147483648 \\sl2147483647 \\slmult1 \\fs2147483647 "));
}

TEST(RTFStyle, findColorsAddsDefinedColoursOnly)
{
    RTFDictionary colors;
    colors.setValue(QStringLiteral("1 2 3"), QStringLiteral("7"));

    RTFParagraphStyle none(QStringLiteral("none"));
    none.setParagraphBackgroundColor(rgb(9, 9, 9));
    // Only text and background colours are collected; a paragraph background colour alone adds no
    // key.
    none.findColors(colors);
    EXPECT_EQ(colors.keys(), QStringList({"1 2 3"}));

    RTFCharacterStyle same(QStringLiteral("same"));
    same.setBackgroundColor(rgb(255, 0, 0));
    same.setTextColor(rgb(255, 0, 0));
    // Keys are "red green blue" strings, and a colour used for both text and background is added
    // once.
    same.findColors(colors);
    EXPECT_EQ(colors.keys(), QStringList({"1 2 3", "255 0 0"}));

    RTFCharacterStyle both(QStringLiteral("both"));
    both.setBackgroundColor(rgb(1, 2, 3));
    both.setTextColor(rgb(0, 128, 255));
    both.findColors(colors);
    EXPECT_EQ(colors.keys(), QStringList({"1 2 3", "255 0 0", "0 128 255"}));
    // Keys keep the order in which they were first added. The colour 1 2 3, found again, is
    // expected to end with an empty value.
    EXPECT_EQ(colors.value(QStringLiteral("1 2 3")), QString());
}

TEST(RTFStyle, fromReaderStateDefinesEveryCharacterAttribute)
{
    RTFStyleAttributes attributes;
    attributes.bold = true;
    attributes.font->font = QStringLiteral("Times");
    attributes.font->characterSet = 0;
    attributes.fontSize = 12;
    attributes.scriptLevel = -1;
    attributes.underline = true;
    attributes.textColor = rgb(255, 0, 0);
    attributes.backgroundColor = rgb(0, 0, 255);

    // A style built from reader state defines every character attribute, italic and strikethrough
    // included even though they are false. The exception is the colours, which depend on the use
    // flags.
    const RTFCharacterStyle plain(attributes);
    EXPECT_EQ(plain.getStyleName(), QString());
    EXPECT_EQ(plain.getStyleNumber(), 0);
    EXPECT_FALSE(plain.isBackgroundColorDefined());
    EXPECT_FALSE(plain.isTextColorDefined());
    EXPECT_TRUE(plain.isBoldDefined());
    EXPECT_TRUE(plain.isFontNameDefined());
    EXPECT_TRUE(plain.isFontSizeDefined());
    EXPECT_TRUE(plain.isItalicDefined());
    EXPECT_TRUE(plain.isScriptLevelDefined());
    EXPECT_TRUE(plain.isStrikeThroughDefined());
    EXPECT_TRUE(plain.isUnderlineDefined());
    EXPECT_TRUE(plain.getBold());
    EXPECT_FALSE(plain.getItalic());
    EXPECT_EQ(plain.getFontName(), QStringLiteral("Times"));
    EXPECT_EQ(plain.getFontSize(), 12);
    EXPECT_EQ(plain.getScriptLevel(), -1);
    EXPECT_TRUE(plain.getUnderline());

    attributes.useForegroundColor = true;
    attributes.useBackgroundColor = true;
    // With both use flags set the colours are defined too. Paragraph attributes stay undefined,
    // since only character state was given.
    const RTFParagraphStyle coloured(attributes);
    EXPECT_TRUE(coloured.isTextColorDefined());
    EXPECT_TRUE(coloured.isBackgroundColorDefined());
    EXPECT_EQ(coloured.getTextColor(), rgb(255, 0, 0));
    EXPECT_EQ(coloured.getBackgroundColor(), rgb(0, 0, 255));
    EXPECT_FALSE(coloured.isAlignmentDefined());
    const FixedLookups lookups = tablesOfTimesAndThreeColours();
    // Script level -1 is defined but adds no word. The rest follow the fixed order, with Times →
    // \f2, red → \cf3 and blue → \cb4.
    EXPECT_EQ(coloured.getAttributes(lookups), QStringLiteral("\\f2 \\fs24 \\b \\ul \\cf3 \\cb4 "));
}
