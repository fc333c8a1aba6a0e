// Style objects made from a reader's stylesheet: every control word of a
// definition applies, names come back unescaped, odd definitions are safe.
#include "WriterTestSupport.h"

#include "rtf/writer/RTFStyleExtraction.h"
#include "rtf/writer/RTFWriter.h"

#include <gtest/gtest.h>

using namespace orvanel::rtf;
using orvanel::rtf::testing::rgb;

namespace {

// A reader whose tables a test fills directly, as a parse would.
class TableReader : public RTFReader {
public:
    TableReader()
        : RTFReader(false)
    {
    }
    // Files a definition under a stylesheet key, as a parse would. The key gives the kind and
    // number, such as "s3" or "cs12", and the definition is the entry's words followed by its
    // name.
    void define(const QString& key, const QString& definition) { styles.insert(key, definition); }
    // Registers a font under its table number, so \f words in definitions can resolve to a name.
    void addFont(qint64 number, const QString& name)
    {
        auto font = std::make_shared<RTFFont>();
        font->font = name;
        fonts.insert(number, font);
    }
    // Colours are indexed by position: the first call gives index 0 and the second index 1.
    void addColor(const Color& color) { colors.append(color); }
};

// Builds one paragraph style from a definition filed under key s7, with font 1 = Arial, colour 0 =
// black and colour 1 = red available. If extraction yields nothing, the count check fails and a
// placeholder named "missing" is returned, so every caller can still dereference the result.
std::shared_ptr<RTFParagraphStyle> onlyParagraphStyle(const QString& definition)
{
    TableReader reader;
    reader.addFont(1, QStringLiteral("Arial"));
    reader.addColor(rgb(0, 0, 0));
    reader.addColor(rgb(255, 0, 0));
    reader.define(QStringLiteral("s7"), definition);
    auto styles = getParagraphStyles(reader);
    EXPECT_EQ(styles.size(), 1u) << definition.toStdString();
    return styles.empty() ? std::make_shared<RTFParagraphStyle>(QStringLiteral("missing")) : styles.front();
}

} // namespace

TEST(RTFStyleExtraction, headingDefinitionSetsExactlyItsAttributes)
{
    TableReader reader;
    // Each word is followed by a space, and the name is whatever remains after the last word.
    reader.define(QStringLiteral("s3"), QStringLiteral("\\ql \\fi-360 \\sb240 \\fs24 \\b Heading 1"));
    const auto styles = getParagraphStyles(reader);
    ASSERT_EQ(styles.size(), 1u);
    const RTFParagraphStyle& style = *styles.front();
    EXPECT_EQ(style.getStyleName(), QStringLiteral("Heading 1"));
    // The number comes from the key s3, not from the definition.
    EXPECT_EQ(style.getStyleNumber(), 3);
    EXPECT_TRUE(style.isAlignmentDefined());
    // \ql maps to alignment 1; \qc and \qr give 2 and 3 in the cases below.
    EXPECT_EQ(style.getAlignment(), 1);
    EXPECT_TRUE(style.isFirstIndentDefined());
    // Twips are divided by 1440 to give inches: -360 / 1440 = -0.25, and 240 / 1440 ≈ 0.1667.
    EXPECT_DOUBLE_EQ(style.getFirstIndent(), -0.25);
    EXPECT_TRUE(style.isBeforeSpaceDefined());
    EXPECT_DOUBLE_EQ(style.getBeforeSpace(), 240.0 / 1440.0);
    EXPECT_TRUE(style.isFontSizeDefined());
    // \fs counts half-points, so 24 / 2 = 12.
    EXPECT_EQ(style.getFontSize(), 12);
    EXPECT_TRUE(style.isBoldDefined());
    EXPECT_TRUE(style.getBold());

    // Absent words leave their flags unset.
    EXPECT_FALSE(style.isAfterSpaceDefined());
    EXPECT_FALSE(style.isLeftMarginDefined());
    EXPECT_FALSE(style.isRightMarginDefined());
    EXPECT_FALSE(style.isLineSpacingDefined());
    EXPECT_FALSE(style.isParagraphBackgroundColorDefined());
    EXPECT_FALSE(style.isItalicDefined());
    EXPECT_FALSE(style.isUnderlineDefined());
    EXPECT_FALSE(style.isStrikeThroughDefined());
    EXPECT_FALSE(style.isScriptLevelDefined());
    EXPECT_FALSE(style.isFontNameDefined());
    EXPECT_FALSE(style.isTextColorDefined());
    EXPECT_FALSE(style.isBackgroundColorDefined());
}

TEST(RTFStyleExtraction, wordsWithoutSpacesAllApply)
{
    // The control words run together with no spaces between them. \keepn is not held by the style
    // objects and is passed over without disturbing the words after it. \f1 resolves through the
    // font table to Arial, and \fs32 gives 32 / 2 = 16.
    const auto style = onlyParagraphStyle(QStringLiteral("\\sb240\\sa60\\keepn\\b\\f1\\fs32 heading 1"));
    EXPECT_EQ(style->getStyleName(), QStringLiteral("heading 1"));
    EXPECT_DOUBLE_EQ(style->getBeforeSpace(), 240.0 / 1440.0);
    EXPECT_DOUBLE_EQ(style->getAfterSpace(), 60.0 / 1440.0);
    EXPECT_TRUE(style->getBold());
    EXPECT_EQ(style->getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(style->getFontSize(), 16);
}

TEST(RTFStyleExtraction, eachWordSetsItsAttribute)
{
    struct Case {
        const char* definition;
        bool (*check)(const RTFParagraphStyle&);
    };
    // \b0 defines bold as off, \b and \b2 turn it on, and a later \b0 overrides an earlier \b.
    // \fs23 is 11.5 points and is expected as 12. \sl values are divided by 240, so 360 → 1.5 and
    // -240 → -1. \f9 and \cf9 point past the tables yet still define their attribute, as an empty
    // font name and black. \super0 defines script level 0, and the number after \qr is ignored.
    const Case cases[] = {
        {"\\b0 Plain", [](const RTFParagraphStyle& s) { return s.isBoldDefined() && !s.getBold(); }},
        {"\\b Plain", [](const RTFParagraphStyle& s) { return s.getBold(); }},
        {"\\b2 Plain", [](const RTFParagraphStyle& s) { return s.getBold(); }},
        {"\\b \\b0 Plain", [](const RTFParagraphStyle& s) { return s.isBoldDefined() && !s.getBold(); }},
        {"\\i\\ul\\strike X",
         [](const RTFParagraphStyle& s) { return s.getItalic() && s.getUnderline() && s.getStrikeThrough(); }},
        {"\\i0\\ul0\\strike0 X",
         [](const RTFParagraphStyle& s) {
             // Each zero form defines its attribute as off rather than leaving it undefined.
             return s.isItalicDefined() && !s.getItalic() && s.isUnderlineDefined() && !s.getUnderline()
                    && s.isStrikeThroughDefined() && !s.getStrikeThrough();
         }},
        {"\\fs23 X", [](const RTFParagraphStyle& s) { return s.getFontSize() == 12; }},
        {"\\fs24 X", [](const RTFParagraphStyle& s) { return s.getFontSize() == 12; }},
        {"\\sl-240 X", [](const RTFParagraphStyle& s) { return s.getLineSpacing() == -1; }},
        {"\\sl360 X", [](const RTFParagraphStyle& s) { return s.getLineSpacing() == 1.5; }},
        {"\\f9 X", [](const RTFParagraphStyle& s) { return s.isFontNameDefined() && s.getFontName().isEmpty(); }},
        {"\\cf9 X",
         [](const RTFParagraphStyle& s) { return s.isTextColorDefined() && s.getTextColor() == rgb(0, 0, 0); }},
        {"\\cf1 X", [](const RTFParagraphStyle& s) { return s.getTextColor() == rgb(255, 0, 0); }},
        {"\\cb1 X", [](const RTFParagraphStyle& s) { return s.getBackgroundColor() == rgb(255, 0, 0); }},
        {"\\super X", [](const RTFParagraphStyle& s) { return s.getScriptLevel() == 1; }},
        {"\\super0 X", [](const RTFParagraphStyle& s) { return s.isScriptLevelDefined() && s.getScriptLevel() == 0; }},
        {"\\sub X", [](const RTFParagraphStyle& s) { return s.getScriptLevel() == -1; }},
        {"\\qc X", [](const RTFParagraphStyle& s) { return s.getAlignment() == 2; }},
        {"\\qr5 X", [](const RTFParagraphStyle& s) { return s.getAlignment() == 3; }},
        {"\\li720\\ri-1440 X",
         [](const RTFParagraphStyle& s) { return s.getLeftMargin() == 0.5 && s.getRightMargin() == -1; }},
        {"\\fi0 X", [](const RTFParagraphStyle& s) { return s.isFirstIndentDefined() && s.getFirstIndent() == 0; }},
        // Words the style objects do not hold change nothing.
        {"\\additive \\qj \\cbpat1 \\plain \\ulnone \\fsx X",
         [](const RTFParagraphStyle& s) {
             return !s.isAlignmentDefined() && !s.isParagraphBackgroundColorDefined() && !s.isUnderlineDefined()
                    && !s.isFontSizeDefined() && s.getStyleName() == QStringLiteral("X");
         }},
    };
    for (const auto& c : cases) {
        const auto style = onlyParagraphStyle(QString::fromLatin1(c.definition));
        EXPECT_TRUE(c.check(*style)) << c.definition;
    }
}

TEST(RTFStyleExtraction, definitionsWithoutNameGiveEmptyName)
{
    struct Case {
        const char* definition;
        bool bold;
        qint64 size;
    };
    // With no text after the words the name is empty, yet the words still apply. An empty or blank
    // definition gives a style with nothing set. The number 7 comes from the key that
    // onlyParagraphStyle files every definition under.
    const Case cases[] = {
        {"\\b", true, 0}, {"\\fs24", false, 12}, {"\\b \\fs24 ", true, 12}, {"", false, 0}, {"   ", false, 0},
    };
    for (const auto& c : cases) {
        const auto style = onlyParagraphStyle(QString::fromLatin1(c.definition));
        EXPECT_EQ(style->getStyleName(), QString()) << c.definition;
        EXPECT_EQ(style->getBold(), c.bold) << c.definition;
        EXPECT_EQ(style->getFontSize(), c.size) << c.definition;
        EXPECT_EQ(style->getStyleNumber(), 7);
    }
}

TEST(RTFStyleExtraction, keysSelectTheKindOfStyle)
{
    TableReader reader;
    // An empty stylesheet gives empty lists.
    EXPECT_TRUE(getParagraphStyles(reader).empty());
    EXPECT_TRUE(getCharacterStyles(reader).empty());

    // "default" and "ts4" yield neither kind of style. "s1" and "s2" become paragraph styles, and
    // "cs12" a character style.
    reader.define(QStringLiteral("default"), QStringLiteral("\\ql Normal"));
    reader.define(QStringLiteral("ts4"), QStringLiteral("\\b Table"));
    reader.define(QStringLiteral("cs12"), QStringLiteral("\\ql \\i Emphasis"));
    reader.define(QStringLiteral("s1"), QStringLiteral("\\qc Centred"));
    reader.define(QStringLiteral("s2"), QStringLiteral("\\qr Right"));

    const auto paragraphs = getParagraphStyles(reader);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->getStyleName(), QStringLiteral("Centred"));
    EXPECT_EQ(paragraphs[0]->getStyleNumber(), 1);
    EXPECT_EQ(paragraphs[1]->getStyleName(), QStringLiteral("Right"));
    EXPECT_EQ(paragraphs[1]->getStyleNumber(), 2);

    const auto characters = getCharacterStyles(reader);
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0]->getStyleName(), QStringLiteral("Emphasis"));
    // The character style's number is the digits after the cs prefix.
    EXPECT_EQ(characters[0]->getStyleNumber(), 12);
    EXPECT_TRUE(characters[0]->getItalic());

    // Each call makes new objects.
    EXPECT_NE(getParagraphStyles(reader)[0], paragraphs[0]);
}

TEST(RTFStyleExtraction, escapedNamesComeBackAsWritten)
{
    struct Case {
        const char* definition;
        const char16_t* name;
    };
    const Case cases[] = {
        {"\\b a\\'7bb\\'7dc\\'5cd\\'3be", u"a{b}c\\d;e"},
        {"Caf\\'e9", u"Caf\u00e9"},
        {"\\'80uro", u"\u20acuro"}, // Windows-1252 when the document names no code page
        {"x\\uc0\\u8364 y", u"x\u20acy"},
        {"x\\u8364?y", u"x\u20acy"},
        {"\\uc0\\u-10179 \\u-8704 smile", u"\U0001F600smile"},
        {"back\\\\slash", u"back\\slash"},
        {"x\\uc99999999999\\u65 ", u"xA"},
        {"trailing\\", u"trailing\\"},
        {"\\uX Odd u", u"X Odd u"}, // a \u without its number gives no character
        {"\\u-X", u"-X"},
    };
    for (const auto& c : cases) {
        const auto style = onlyParagraphStyle(QString::fromLatin1(c.definition));
        EXPECT_EQ(style->getStyleName(), QString::fromUtf16(c.name)) << c.definition;
    }
}

TEST(RTFStyleExtraction, parsedNamesKeepAUFEFFAtTheirStart)
{
    // A U+FEFF that begins a style's or a font's name is a character of it.
    TableReader reader;
    reader.parseBytes("{\\rtf1{\\fonttbl{\\f0\\fnil \\uc0\\u-257 Arial;}}"
                      "{\\stylesheet{\\s1 \xEF\xBB\xBF"
                      "Heading;}{\\s2\\f0 \\uc0\\u-257 Body;}}x}");
    const auto styles = getParagraphStyles(reader);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0]->getStyleName(), QStringView(u"\uFEFFHeading").toString());
    EXPECT_EQ(styles[1]->getStyleName(), QStringView(u"\uFEFFBody").toString());
    EXPECT_EQ(styles[1]->getFontName(), QStringView(u"\uFEFFArial").toString());
}

TEST(RTFStyleExtraction, hugeNumbersAndLongDefinitionsAreSafe)
{
    // Numbers far beyond 64 bits saturate: the font size ends at the qint64 maximum without being
    // halved, and the first indent at the qint64 minimum converted to inches. The out-of-range
    // colour index reads as black. The \s99 word does not end up in the name.
    const auto style = onlyParagraphStyle(
        QStringLiteral("\\fs999999999999999999999999 \\fi-99999999999999999999999 \\cf99999999999999999999 \\s99 Big"));
    EXPECT_EQ(style->getFontSize(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(style->getFirstIndent(), RTFUtilities::TWIPSToInches(std::numeric_limits<qint64>::min()));
    EXPECT_EQ(style->getTextColor(), rgb(0, 0, 0));
    EXPECT_EQ(style->getStyleName(), QStringLiteral("Big"));

    QString definition;
    // 100000 repetitions make a definition of 600000 characters. The final \b overrides every \b0,
    // and \i stays on.
    for (int i = 0; i < 100000; ++i)
        definition += QStringLiteral("\\i\\b0 ");
    definition += QStringLiteral("\\b Long");
    const auto longStyle = onlyParagraphStyle(definition);
    EXPECT_EQ(longStyle->getStyleName(), QStringLiteral("Long"));
    EXPECT_TRUE(longStyle->getBold());
    EXPECT_TRUE(longStyle->getItalic());
}

TEST(RTFStyleExtraction, parsedWordStyleStylesheet)
{
    // The stylesheet has an unnumbered Normal entry and a {\*\cs10 group. It also has two numbered
    // paragraph styles full of words the style objects do not hold.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0"
        "\\itap0 \\fs24\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033 \\snext0 \\sqformat \\spriority0 "
        "Normal;}\n"
        "{\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\outlinelevel0"
        "\\adjustright\\rin0\\lin0\\itap0 \\b\\f1\\fs32\\cf2\\kerning32 \\sbasedon0 \\snext0 heading 1;}\n"
        "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}\n"
        "{\\s15\\qc \\fi-360\\li720\\sl360\\slmult1 \\i\\ul\\strike0 \\sbasedon0 Caf\\'e9 Quote;}}\n"
        "{\\pard\\plain \\s1 Heading text\\par}}");
    TableReader reader;
    reader.parse(rtf);

    EXPECT_TRUE(getCharacterStyles(reader).empty());
    const auto styles = getParagraphStyles(reader);
    // Normal has no \s number, so only s1 and s15 come back as paragraph styles.
    ASSERT_EQ(styles.size(), 2u);

    const RTFParagraphStyle& heading = *styles[0];
    EXPECT_EQ(heading.getStyleName(), QStringLiteral("heading 1"));
    EXPECT_EQ(heading.getStyleNumber(), 1);
    EXPECT_EQ(heading.getAlignment(), 1);
    EXPECT_DOUBLE_EQ(heading.getBeforeSpace(), 240.0 / 1440);
    EXPECT_DOUBLE_EQ(heading.getAfterSpace(), 60.0 / 1440);
    EXPECT_TRUE(heading.isLeftMarginDefined());
    // \li0 is present, so the left margin is defined even though it is zero.
    EXPECT_EQ(heading.getLeftMargin(), 0);
    EXPECT_TRUE(heading.getBold());
    EXPECT_EQ(heading.getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(heading.getFontSize(), 16);
    // \cf2 is the third entry of the colour table, after the empty first entry and black, so it is
    // red.
    EXPECT_EQ(heading.getTextColor(), rgb(255, 0, 0));
    EXPECT_FALSE(heading.isItalicDefined());

    const RTFParagraphStyle& quote = *styles[1];
    EXPECT_EQ(quote.getStyleName(), QString::fromUtf16(u"Caf\u00e9 Quote"));
    EXPECT_EQ(quote.getStyleNumber(), 15);
    EXPECT_EQ(quote.getAlignment(), 2);
    EXPECT_DOUBLE_EQ(quote.getFirstIndent(), -0.25);
    EXPECT_DOUBLE_EQ(quote.getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(quote.getLineSpacing(), 1.5);
    EXPECT_TRUE(quote.getItalic());
    EXPECT_TRUE(quote.getUnderline());
    EXPECT_TRUE(quote.isStrikeThroughDefined());
    // \strike0 defines strikethrough as off.
    EXPECT_FALSE(quote.getStrikeThrough());
    EXPECT_FALSE(quote.isBoldDefined());

    // Written out again by the writer, the styles keep their words.
    RTFWriter writer;
    for (const auto& style : styles)
        writer.addParagraphStyle(style);
    writer.newParagraph();
    writer.setParagraphStyle(QStringLiteral("heading 1"));
    writer.setText(QStringLiteral("Heading text"));
    const QString written = writer.getRTF();
    orvanel::rtf::testing::expectUnrtfReads(written, QStringLiteral("Heading text"));
    EXPECT_TRUE(written.contains(
        QStringLiteral("{\\stylesheet {\\s0 \\ql \\sb240 \\sa60 \\li0 \\ri0 \\f0 \\fs32 \\b \\cf2 heading 1;}"
                       "{\\s1 \\qc \\fi-360 \\li720 \\sl360 \\slmult1 \\i \\ul Caf\\'e9 Quote;}}")))
        << written.toStdString();
}
