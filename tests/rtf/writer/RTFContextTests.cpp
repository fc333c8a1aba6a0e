// Writer contexts: their RTF words, groups, fonts and colours, comparison.
#include "WriterTestSupport.h"

#include "rtf/writer/RTFContext.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orvanel::rtf;
using orvanel::rtf::testing::FixedLookups;
using orvanel::rtf::testing::rgb;

namespace {

// Casts a raw number to RTFAlignment so the tests can reach every value by index, including 4 and
// 5, which getRTF writes as nothing.
RTFAlignment alignmentOf(int value) { return static_cast<RTFAlignment>(value); }

} // namespace

// With default fields a context writes no control words, text is written as is, and a page break
// puts "\pagebb " in front of it.
TEST(RTFContext, newContextWritesNothing)
{
    const FixedLookups lookups;
    RTFContext context;
    // 4 is the default alignment, which alignmentWords shows writes no word.
    EXPECT_EQ(static_cast<int>(context.alignment), 4);
    EXPECT_EQ(context.getRTF(lookups), QString());
    context.text = QStringLiteral("abc");
    EXPECT_EQ(context.getRTF(lookups), QStringLiteral("abc"));
    context.pageBreak = true;
    EXPECT_EQ(context.getRTF(lookups), QStringLiteral("\\pagebb abc"));
}

TEST(RTFContext, alignmentWords)
{
    const FixedLookups lookups;
    // Indices 0 to 3 give left, centre, right and justified; 4 and 5 write nothing, so a default
    // context adds no alignment word.
    const char* expected[] = {"\\ql ", "\\qc ", "\\qr ", "\\qf ", "", ""};
    for (int value = 0; value < 6; ++value) {
        RTFContext context;
        context.alignment = alignmentOf(value);
        EXPECT_EQ(context.getRTF(lookups), QString::fromLatin1(expected[value])) << value;
    }
}

// Measures are inches times 1440 (twips), truncated toward zero; line spacing is a multiple of
// 240, so 1.5 gives 360 and 1.333 gives 319.92, written as 319.
TEST(RTFContext, measuresThresholdsAndWholeNumbers)
{
    const FixedLookups lookups;
    struct Case {
        void (*set)(RTFContext&);
        const char* expected;
    };
    // 0.7 times 1440 lands just under 1008 as a double, so truncation writes 1007. Zero or
    // negative line spacing and negative before space write nothing, while negative indents are
    // written. Script sizes are in half-points, so 8 becomes \fs16.
    const Case cases[] = {
        {[](RTFContext& c) { c.lineSpacing = 1.5; }, "\\sl360 \\slmult1 "},
        {[](RTFContext& c) { c.lineSpacing = 2; }, "\\sl480 \\slmult1 "},
        {[](RTFContext& c) { c.lineSpacing = 1.333; }, "\\sl319 \\slmult1 "},
        {[](RTFContext& c) { c.lineSpacing = 0; }, ""},
        {[](RTFContext& c) { c.lineSpacing = -1; }, ""},
        {[](RTFContext& c) { c.leftMargin = -0.5; }, "\\li-720 "},
        {[](RTFContext& c) { c.rightMargin = 0.7; }, "\\ri1007 "},
        {[](RTFContext& c) { c.firstIndent = -0.25; }, "\\fi-360 "},
        {[](RTFContext& c) { c.beforeSpace = -1; }, ""},
        {[](RTFContext& c) { c.beforeSpace = 0.0001; }, "\\sb0 "},
        {[](RTFContext& c) { c.afterSpace = 0.5; }, "\\sa720 "},
        {[](RTFContext& c) { c.setSuperscript(8); }, "\\fs16 \\super "},
        {[](RTFContext& c) { c.setSubscript(6); }, "\\fs12 \\sub "},
        {[](RTFContext& c) {
             // Tab stops keep the order they were added in, not sorted: 0.5 inch (720) before 0.25
             // inch (360).
             c.addTabStop(0.5);
             c.addTabStop(0.25);
         },
         "\\tx720 \\tx360 "},
        // Values C++ cannot truncate safely: NaN writes nothing, the rest saturate.
        {[](RTFContext& c) { c.leftMargin = std::numeric_limits<double>::quiet_NaN(); }, ""},
        {[](RTFContext& c) { c.lineSpacing = std::numeric_limits<double>::quiet_NaN(); }, ""},
        {[](RTFContext& c) { c.beforeSpace = std::numeric_limits<double>::infinity(); }, "\\sb2147483647 "},
        {[](RTFContext& c) { c.firstIndent = -1e300; }, "\\fi-2147483648 "},
        {[](RTFContext& c) { c.lineSpacing = 1e12; }, "\\sl2147483647 \\slmult1 "},
        {[](RTFContext& c) { c.addTabStop(std::numeric_limits<double>::quiet_NaN()); }, "\\tx0 "},
        {[](RTFContext& c) { c.fontSize = std::numeric_limits<qint64>::max(); }, "\\fs2147483647 "},
    };
    // The index names a failing case in the message, since the cases are lambdas with nothing
    // printable.
    int index = 0;
    for (const auto& c : cases) {
        RTFContext context;
        c.set(context);
        EXPECT_EQ(context.getRTF(lookups), QString::fromLatin1(c.expected)) << "case " << index;
        ++index;
    }
}

// Sets every attribute at once to pin the order: page break, paragraph style, character style,
// alignment, spacing, indents, paragraph shading, font, size, flags, colours, script, tabs, then
// text.
TEST(RTFContext, allWordsInFixedOrder)
{
    // Not const, because the lookups record colorQueries, checked at the end.
    FixedLookups lookups;
    lookups.fonts.insert(QStringLiteral("Times"), QStringLiteral("\\f1"));
    lookups.colors.insert(QStringLiteral("255 0 0"), QStringLiteral("2"));
    lookups.colors.insert(QStringLiteral("0 255 0"), QStringLiteral("3"));
    lookups.colors.insert(QStringLiteral("0 0 255"), QStringLiteral("4"));
    // A style lookup returns the style's whole run of words, which getRTF puts ahead of the
    // context's own, so the style's "\qc " precedes this context's "\qr ".
    lookups.paragraphStyles.insert(QStringLiteral("Body"), QStringLiteral("\\s0 \\qc "));
    lookups.characterStyles.insert(QStringLiteral("Em"), QStringLiteral("\\cs1 \\i "));

    RTFContext context;
    context.pageBreak = true;
    context.paragraphStyleName = QStringLiteral("Body");
    context.characterStyleName = QStringLiteral("Em");
    context.alignment = alignmentOf(2);
    // 0.1 and 0.2 inch give \sb144 and \sa288, lineSpacing 1 gives \sl240, and firstIndent 0.125
    // gives \fi180.
    context.beforeSpace = 0.1;
    context.afterSpace = 0.2;
    context.lineSpacing = 1;
    context.leftMargin = 0.5;
    context.rightMargin = 0.25;
    context.firstIndent = 0.125;
    context.paragraphBackgroundColor = rgb(0, 0, 255);
    context.useParagraphBackgroundColor = true;
    context.font = QStringLiteral("Times");
    // 11 points would be \fs22, but after setSuperscript(9) below the expected size word is \fs18.
    context.fontSize = 11;
    context.bold = context.italic = context.underline = context.strikeThrough = true;
    context.foregroundColor = rgb(255, 0, 0);
    context.useForegroundColor = true;
    context.backgroundColor = rgb(0, 255, 0);
    context.useBackgroundColor = true;
    context.plain = true;
    context.setSuperscript(9);
    context.addTabStop(1);
    context.text = QStringLiteral("text");
    EXPECT_EQ(context.getRTF(lookups),
              QStringLiteral("\\pagebb \\s0 \\qc \\cs1 \\i \\qr \\sb144 \\sa288 \\sl240 \\slmult1 \\li720 \\ri360 "
                             "\\fi180 \\cbpat4 \\f1 \\fs18 \\b \\i \\ul \\strike \\cf2 "
                             "\\chshdng0\\chcbpat3 \\cb3 \\super \\tx1440 text"));
    // The shading colour is asked for once for each of its two places.
    EXPECT_EQ(lookups.colorQueries.count(QStringLiteral("0 255 0")), 2);
}

// Subcontexts are written after the context's own text, each in its own braces, in creation order;
// pictData takes the place of the text, not of the groups.
TEST(RTFContext, pictureReplacesTextGroupsFollowInBraces)
{
    const FixedLookups lookups;
    RTFContext context;
    context.text = QStringLiteral("x");
    context.newSubcontext();
    context.newSubcontext();
    EXPECT_EQ(context.getRTF(lookups), QStringLiteral("x{}{}"));

    auto group = context.getContextList().front();
    group->bold = true;
    group->text = QStringLiteral("b");
    auto inner = group->newSubcontext();
    inner->italic = true;
    inner->text = QStringLiteral("i");
    // A new subcontext also starts at alignment 4, so "{\b b{\i i}}" carries only its own flags.
    EXPECT_EQ(static_cast<int>(inner->alignment), 4);
    EXPECT_EQ(context.getRTF(lookups), QStringLiteral("x{\\b b{\\i i}}{}"));

    context.pictData = QStringLiteral("{\\pict\\pngblip 89504e47}");
    EXPECT_EQ(context.getRTF(lookups), QStringLiteral("{\\pict\\pngblip 89504e47}{\\b b{\\i i}}{}"));
}

// 200000 nested groups would overflow the stack if writing, colour search or release went one call
// deeper per level; all three must finish.
TEST(RTFContext, deepGroupsWriteAndReleaseWithoutRecursion)
{
    const FixedLookups lookups;
    const int depth = 200000;
    QString expected;
    {
        RTFContext root;
        RTFContext* at = &root;
        // keep is overwritten at each step, so every earlier group stays alive only through its
        // parent while at walks down.
        std::shared_ptr<RTFContext> keep;
        for (int i = 0; i < depth; ++i) {
            keep = at->newSubcontext();
            at = keep.get();
        }
        at->text = QStringLiteral("deep");
        const QString rtf = root.getRTF(lookups);
        // Each level adds one brace on each side and no words, because new groups carry default
        // attributes.
        EXPECT_EQ(rtf, QString(depth, QLatin1Char('{')) + QStringLiteral("deep") + QString(depth, QLatin1Char('}')));
        RTFDictionary colors;
        // Only the deepest group uses a colour, so findColors must walk all 200000 levels to find
        // "1 1 1".
        at->foregroundColor = rgb(1, 1, 1);
        at->useForegroundColor = true;
        root.findColors(colors);
        EXPECT_EQ(colors.keys(), QStringList({"1 1 1"}));
        // Dropping the last outside reference leaves the root as the only holder, so leaving the
        // scope releases the whole chain.
        keep.reset();
    }
    SUCCEED(); // reaching here means the chain was released
}

// A colour counts only when its use flag is set; both searches walk nested groups and record each
// key once, in first-found order.
TEST(RTFContext, findFontsAndColorsVisitGroupsAndUseFlags)
{
    RTFContext context;
    context.font = QStringLiteral("A");
    context.backgroundColor = rgb(1, 0, 0);
    context.foregroundColor = rgb(2, 0, 0);
    context.paragraphBackgroundColor = rgb(3, 0, 0);
    RTFDictionary colors;
    context.findColors(colors);
    // All three colours are set but no use flag yet, so nothing is recorded.
    EXPECT_EQ(colors.keyCount(), 0);

    context.useBackgroundColor = context.useForegroundColor = context.useParagraphBackgroundColor = true;
    auto group = context.newSubcontext();
    group->font = QStringLiteral("B");
    auto inner = group->newSubcontext();
    inner->font = QStringLiteral("A");
    inner->foregroundColor = rgb(4, 0, 0);
    inner->useForegroundColor = true;
    context.findColors(colors);
    // The root gives background, foreground, then paragraph background, before the inner group's
    // colour.
    EXPECT_EQ(colors.keys(), QStringList({"1 0 0", "2 0 0", "3 0 0", "4 0 0"}));

    RTFDictionary fonts;
    context.findFontNames(fonts);
    // "A" is used by the root and the inner group but listed once.
    EXPECT_EQ(fonts.keys(), QStringList({"A", "B"}));
}

// Operator_Compare gives 0 when the compared attributes match and -1 otherwise, the same in either
// direction.
TEST(RTFContext, compareAttributeSetOnly)
{
    RTFContext a;
    RTFContext b;
    EXPECT_EQ(a.Operator_Compare(b), 0);

    // Text, indents, line spacing, tab stops and script level take no part.
    a.text = QStringLiteral("one");
    a.leftMargin = 2;
    a.lineSpacing = 3;
    a.addTabStop(1);
    a.setSuperscript(0);
    EXPECT_EQ(a.Operator_Compare(b), 0);

    // plain is compared, so one plain side makes them differ both ways.
    b.plain = true;
    EXPECT_EQ(a.Operator_Compare(b), -1);
    EXPECT_EQ(b.Operator_Compare(a), -1);

    // A one-character tab matches any one-byte text, whatever the formatting.
    RTFContext tab;
    tab.text = QStringLiteral("\t");
    RTFContext letter;
    letter.text = QStringLiteral("x");
    letter.font = QStringLiteral("Other");
    EXPECT_EQ(tab.Operator_Compare(letter), 0);
    EXPECT_EQ(letter.Operator_Compare(tab), 0);
    // With two characters the tab match no longer applies and the result is -1.
    letter.text = QStringLiteral("xy");
    EXPECT_EQ(tab.Operator_Compare(letter), -1);

    RTFContext copy;
    b.font = QStringLiteral("F");
    b.foregroundColor = rgb(1, 2, 3);
    b.useForegroundColor = true;
    b.leftMargin = 5;
    // copyAttributes takes the compared attributes from b, including plain set earlier, but not
    // the left margin, which stays 0.
    copy.copyAttributes(b);
    EXPECT_EQ(copy.Operator_Compare(b), 0);
    EXPECT_EQ(copy.leftMargin, 0);
    EXPECT_TRUE(copy.plain);
}

// dump writes set flags first, then every value line even at its default (after space 0, alignment
// 4, empty style names), each indented two spaces, ending with the text.
TEST(RTFContext, dumpListsFlagsThenValues)
{
    RTFContext context;
    context.bold = true;
    context.strikeThrough = true;
    context.pictData = QStringLiteral("p");
    context.font = QStringLiteral("Times");
    context.fontSize = 12;
    context.beforeSpace = 0.5;
    context.text = QStringLiteral("t");
    EXPECT_EQ(context.dump(), QStringLiteral("  bold\n  strikethrough\n  picture\n  font = Times\n  font size = 12\n"
                                             "  before space = 0.5\n  after space = 0\n  alignment = 4\n"
                                             "  character style name = \n  paragraph style name = \n  text = t\n"));
}
