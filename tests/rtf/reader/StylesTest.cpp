// Character styles and paragraph alignment as the sink lays them into a pane.
#include "platform/HeadlessTextPane.h"
#include "rtf/reader/RTFReader.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using orvanel::platform::CharacterStyle;
using orvanel::platform::HeadlessTextPane;
using orvanel::platform::PaneAlignment;
using orvanel::rtf::setRTF;

namespace {

// Loads rtf into a new pane, passing applyStyles to setRTF, and returns the character style at the
// first occurrence of needle, counted in the same units as plainText.
CharacterStyle styleAt(const char* rtf, const QString& needle, bool applyStyles = true)
{
    HeadlessTextPane pane;
    setRTF(pane, QString::fromUtf8(rtf), applyStyles);
    const qsizetype at = pane.plainText().indexOf(needle);
    EXPECT_GE(at, 0) << qPrintable(needle);
    return pane.styleAt(at);
}

// Sizes are RTF half-points, so \fs24 reads as 12 and \fs30 as 15; colour table entry 0 is empty,
// making \cf1 red and \cf2 blue.
const char* kDocument = R"({\rtf1\ansi{\fonttbl{\f0\fnil Arial;}{\f1\froman Times;}}
{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\f0\fs24 plain{\b\i\ul\cf1\f1\fs30 styled}after\cf2 blue\plain reset{\strike\super strike}\par
\qc centred\par\qr right\par\qf justified\par\pard none})";

TEST(SinkStyles, runsCarryFontSizeBoldItalicUnderlineAndColour)
{
    const CharacterStyle plain = styleAt(kDocument, "plain");
    EXPECT_EQ(plain.fontName, "Arial");
    EXPECT_EQ(plain.fontSize, 12);
    EXPECT_FALSE(plain.bold);
    EXPECT_EQ(plain.textColor, 0u);

    const CharacterStyle styled = styleAt(kDocument, "styled");
    EXPECT_EQ(styled.fontName, "Times");
    EXPECT_EQ(styled.fontSize, 15);
    EXPECT_TRUE(styled.bold);
    EXPECT_TRUE(styled.italic);
    EXPECT_TRUE(styled.underline);
    EXPECT_EQ(styled.textColor, 0xFF0000u);

    const CharacterStyle after = styleAt(kDocument, "after");
    EXPECT_EQ(after.fontName, "Arial");
    EXPECT_FALSE(after.bold);
    EXPECT_EQ(after.textColor, 0u);
    EXPECT_EQ(styleAt(kDocument, "blue").textColor, 0x0000FFu);

    // \plain clears the font name and size to empty and 0 rather than going back to \f0\fs24.
    const CharacterStyle reset = styleAt(kDocument, "reset");
    EXPECT_EQ(reset.fontName, "");
    EXPECT_EQ(reset.fontSize, 0);
    EXPECT_EQ(reset.textColor, 0u);
    // Strike-through and superscript are not shown: plain text.
    const CharacterStyle strike = styleAt(kDocument, "strike");
    EXPECT_FALSE(strike.bold);
    EXPECT_FALSE(strike.underline);
}

TEST(SinkStyles, runsAndPositionsCountPaneUnits)
{
    HeadlessTextPane pane;
    setRTF(pane, R"({\rtf1 abc\par{\b d€}\u-10179?\u-8704?e})");
    EXPECT_EQ(pane.plainText(), QString::fromUtf8("abc\nd€😀e"));
    // Positions count UTF-16 units: € is one unit and the joined surrogate pair two, so the last
    // run covers 3 and the runs total 9.
    const auto runs = pane.styleRuns();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].length, 4); // "abc" and the paragraph end
    EXPECT_EQ(runs[1].start, 4);
    EXPECT_EQ(runs[1].length, 2); // "d€"
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[2].length, 3); // the surrogate pair and "e"
    // Loading leaves the caret at the start with nothing selected.
    EXPECT_EQ(pane.selectionStart(), 0);
    EXPECT_EQ(pane.selectionLength(), 0);
}

TEST(SinkStyles, paragraphsTakeTheAlignmentOfTheirLastText)
{
    HeadlessTextPane pane;
    setRTF(pane, kDocument);
    // Five paragraphs: the four ended by \par and the trailing "none" text after \pard.
    ASSERT_EQ(pane.paragraphCount(), 5);
    EXPECT_EQ(pane.paragraphAlignment(0), PaneAlignment::Left);
    EXPECT_EQ(pane.paragraphAlignment(1), PaneAlignment::Center);
    EXPECT_EQ(pane.paragraphAlignment(2), PaneAlignment::Right);
    EXPECT_EQ(pane.paragraphAlignment(3), PaneAlignment::Left); // justified shows left
    EXPECT_EQ(pane.paragraphAlignment(4), PaneAlignment::Left); // none shows left
}

TEST(SinkStyles, nonBreakingCharactersArePlainOnes)
{
    HeadlessTextPane pane;
    setRTF(pane, R"({\rtf1 a\~b\_c})");
    EXPECT_EQ(pane.plainText(), "a b-c");
}

TEST(Stylesheet, sAppliesItsDefinitionWhenStylesAreApplied)
{
    const char* rtf = R"({\rtf1{\stylesheet{\ql Normal;}{\s1\qc\b\fs28 Heading;}}\s1 Title\par\pard\plain body})";
    // Style 1 carries \qc, \b and \fs28, so Title comes out bold at 14 and in a centred paragraph.
    const CharacterStyle title = styleAt(rtf, "Title");
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontSize, 14);
    HeadlessTextPane pane;
    setRTF(pane, rtf);
    EXPECT_EQ(pane.paragraphAlignment(0), PaneAlignment::Center);

    // With applyStyles false \s1 adds nothing; an undefined \s9 adds nothing either; a paragraph
    // word after \s1 leaves the style's bold in place.
    EXPECT_FALSE(styleAt(rtf, "Title", false).bold);
    EXPECT_FALSE(styleAt(R"({\rtf1{\stylesheet{\s1\b H;}}\s9 x})", "x").bold);
    EXPECT_TRUE(styleAt(R"({\rtf1{\stylesheet{\s1\b H;}}\s1\li0 x})", "x").bold);
}

TEST(Stylesheet, wordsOfAStyleActInTheirOrder)
{
    // The formatting words of a style (its chain included) run as written: a
    // later word overrides an earlier one, across the words that make text.
    const struct {
        const char* rtf;
        bool bold, italic;
    } cases[] = {
        {R"({\rtf1{\stylesheet{\s1\b\tab\b0\i X;}}\s1 t})", false, true},
        {R"({\rtf1{\stylesheet{\s1\b\plain\i X;}}\s1 t})", false, true},
        {R"({\rtf1{\stylesheet{\s1\i\plain\b X;}}\s1 t})", true, false},
        {R"({\rtf1{\stylesheet{\s1\s2\b0 A;}{\s2\b\i B;}}\s1 t})", false, true},
        {R"({\rtf1{\stylesheet{\s1\b0\s2 A;}{\s2\b B;}}\s1 t})", true, false},
        {R"({\rtf1{\stylesheet{\s1\b A;}}\s1\b0 t})", false, false},
        {R"({\rtf1{\stylesheet{\s1\b A;}}{\s1 x}t})", false, false},
    };
    // Worked rows: in \s1\s2\b0 the chain's \b from style 2 runs before \b0, so bold ends off; in
    // \s1\b0\s2 the order flips and bold ends on; a style applied inside {\s1 x} ends with its
    // group.
    for (const auto& c : cases) {
        EXPECT_EQ(styleAt(c.rtf, "t").bold, c.bold) << c.rtf;
        EXPECT_EQ(styleAt(c.rtf, "t").italic, c.italic) << c.rtf;
    }
}

TEST(Stylesheet, applyingAStylePutsNoTextIn)
{
    // A stylesheet describes formatting: the words of a style that make text
    // (or line ends) make none where the style is applied, while its
    // formatting words still act, before and after them and along its chain.
    const char* const cases[] = {
        R"({\rtf1{\stylesheet{\s1\b\tab\bullet\par Heading;}}\s1 Hello})",
        R"({\rtf1{\stylesheet{\s1\line\sect\column\page\b H;}}\s1 Hello})",
        R"({\rtf1{\stylesheet{\s1\endash\emdash\emspace\enspace\qmspace\b H;}}\s1 Hello})",
        R"({\rtf1{\stylesheet{\s1\lquote\rquote\ldblquote\rdblquote\b H;}}\s1 Hello})",
        R"({\rtf1{\stylesheet{\s1\b\'e9\u8364?\~\_\-\{\}\\ H;}}\s1 Hello})",
        R"({\rtf1{\stylesheet{\s1\intbl\b\cell\par\row H;}}\s1 Hello})",
        R"({\rtf1{\stylesheet{\s1\tab\s2 A;}{\s2\bullet\b\par B;}}\s1 Hello})",
    };
    // Each case must leave only "Hello" as one bold run of five units, so the style's text words
    // added nothing while its \b still acted.
    for (const char* rtf : cases) {
        HeadlessTextPane pane;
        setRTF(pane, rtf);
        EXPECT_EQ(pane.plainText(), "Hello") << rtf;
        const auto runs = pane.styleRuns();
        ASSERT_EQ(runs.size(), 1) << rtf;
        EXPECT_EQ(runs[0].length, 5) << rtf;
        EXPECT_TRUE(runs[0].style.bold) << rtf;
    }
}

TEST(Stylesheet, aStyleOfManyTabsUsedManyTimesMakesNoTabs)
{
    // 1,000 \tab words in the style, used 1,000 times: a file of 10 KB that
    // would load as a million tabs.
    QByteArray rtf = R"({\rtf1{\stylesheet{\s1\i)";
    for (int i = 0; i < 1000; ++i)
        rtf += "\\tab";
    rtf += " Tabs;}}";
    for (int i = 0; i < 1000; ++i)
        rtf += "\\s1";
    rtf += " x}";
    HeadlessTextPane pane;
    orvanel::rtf::setRTFBytes(pane, rtf);
    // x is the only text, and the style's \i still reaches it.
    EXPECT_EQ(pane.plainText(), "x");
    EXPECT_TRUE(pane.styleAt(0).italic);
}

// Built with styles applied; the tests call parseBytes and read getCurrentParagraphAttributes
// directly, with no pane.
class TabStopsReader : public orvanel::rtf::RTFReader {
public:
    TabStopsReader()
        : RTFReader(true)
    {
    }
};

TEST(Stylesheet, tabStopsOfAStyleAddUpAfterItsLastPard)
{
    TabStopsReader reader;
    // \tx50 is cleared by style 1's \pard, which drops the style's own 100 too; 200 follows and
    // style 2 adds 300; the second \s1 clears again and ends on the same 200, 300.
    reader.parseBytes(R"({\rtf1{\stylesheet{\s1\tx100\pard\tx200\s2 A;}{\s2\tx300 B;}}\tx50\s1 a\s1 b})");
    EXPECT_EQ(reader.getCurrentParagraphAttributes().tabStops, (QList<qint64>{200, 300}));
    TabStopsReader kept;
    // Without a \pard the 50 stays and each \s1 appends 100 again, giving 50, 100, 100.
    kept.parseBytes(R"({\rtf1{\stylesheet{\s1\tx100 A;}}\tx50\s1 a\s1 b})");
    EXPECT_EQ(kept.getCurrentParagraphAttributes().tabStops, (QList<qint64>{50, 100, 100}));
}

TEST(Stylesheet, stylesThatReferToThemselvesEnd)
{
    // A style naming itself, or two naming each other, still lets the load finish, and the words
    // they hold still apply.
    EXPECT_TRUE(styleAt(R"({\rtf1{\stylesheet{\s1\s1\b X;}}\s1 t})", "t").bold);
    EXPECT_TRUE(styleAt(R"({\rtf1{\stylesheet{\s1\s2 A;}{\s2\s1\i B;}}\s1 t})", "t").italic);
}

} // namespace
