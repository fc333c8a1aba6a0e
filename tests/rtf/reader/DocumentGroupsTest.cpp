// Top-level groups of the document part, symbol fields and stylesheet
// entries that fall outside the usual forms.
#include "RecordingReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using orvanel::testing::RecordingReader;

namespace {

TEST(DocumentGroups, escapedBracesAndInfoGroupsInTheHeader)
{
    const struct {
        const char* rtf;
        const char* text;
        bool info;
    } cases[] = {
        // "\\{" is an escaped backslash and then a brace that opens a group.
        {R"({\rtf1 a\\{\info x}b})", "a\\b", true},
        {R"({\rtf1 a\{\info x\}b})", "a{x}b", false},
        // An information group before the last header table is header, not document.
        {R"({\rtf1{\info{\title T}}{\fonttbl{\f0 A;}}body})", "body", false},
    };
    for (const auto& c : cases) {
        RecordingReader reader;
        reader.parseBytes(c.rtf);
        EXPECT_EQ(reader.text, c.text) << c.rtf;
        EXPECT_EQ(reader.events.join('|').contains("info "), c.info) << c.rtf;
    }
}

TEST(SymbolFields, onlySymbolFontFieldsWithASizeBecomeEscapes)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1{\field{\*\fldinst SYMBOL 183 \\f "Symbol" \\s 12}{\fldrslt X}}})", " X ·"},
        {R"({\rtf1{\field{\*\fldinst SYMBOL 183 \\f "Wingdings" \\s 12}{\fldrslt X}}})", "X"},
        {R"({\rtf1{\field{\*\fldinst SYMBOL 183 \\f "Symbol"}{\fldrslt X}}})", "X"},
    };
    for (const auto& c : cases) {
        RecordingReader reader;
        reader.parseBytes(c.rtf);
        EXPECT_EQ(reader.text, QString::fromUtf8(c.text)) << c.rtf;
    }
}

TEST(Stylesheet, entriesWithoutAStyleNumberAndWordsNoHandlerKnows)
{
    RecordingReader reader;
    reader.parseBytes(R"({\rtf1{\stylesheet{\s1\expndtw5\b H;}{\snext0 Plain;}}\s1 x})");
    EXPECT_EQ(reader.lookUpStyle("default"), "\\snext0 Plain");
    EXPECT_TRUE(reader.getCurrentStyle().bold);
    // \expndtw in the definition is passed over without an event; only the
    // document's own words reach CommandSegment.
    EXPECT_FALSE(reader.events.join('|').contains("expndtw"));
}

} // namespace
