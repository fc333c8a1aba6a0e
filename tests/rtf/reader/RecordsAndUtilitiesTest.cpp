// The reader's records and the shared utility functions.
#include "rtf/reader/RTFDocumentAttributes.h"
#include "rtf/reader/RTFParagraphAttributes.h"
#include "rtf/reader/RTFStyleAttributes.h"
#include "rtf/reader/RTFUtilities.h"

#include <gtest/gtest.h>

using namespace orvanel::rtf;

// Pins the constructor defaults of the three records; the page is 8.5 by 11 inches in twips at
// 1440 per inch (12240 and 15840), with 1440-twip margins.
TEST(RTFRecords, newRecordsHaveTheirDefaults)
{
    RTFStyleAttributes style;
    EXPECT_EQ(style.unicodeSkipCount, 1);
    EXPECT_EQ(style.fontSize, 0);
    EXPECT_FALSE(style.bold);
    ASSERT_TRUE(style.font);
    EXPECT_FALSE(style.font->hasCharSet());
    EXPECT_EQ(style.textColor, Color::black());

    RTFParagraphAttributes paragraph;
    EXPECT_EQ(paragraph.alignment, RTFAlignment::Left);
    EXPECT_EQ(paragraph.backgroundColor, Color::white());
    paragraph.tabStops.append(720);
    // reset does not restore the constructor defaults: alignment becomes None rather than Left,
    // and the tab stops are cleared.
    paragraph.reset();
    EXPECT_EQ(paragraph.alignment, RTFAlignment::None);
    EXPECT_TRUE(paragraph.tabStops.isEmpty());

    RTFDocumentAttributes page;
    EXPECT_EQ(page.pageWidth, 12240);
    EXPECT_EQ(page.pageHeight, 15840);
    EXPECT_EQ(page.leftMargin, 1440);
    EXPECT_EQ(page.rightMargin, 1440);
    EXPECT_EQ(page.topMargin, 1440);
    EXPECT_EQ(page.bottomMargin, 1440);
}

TEST(RTFRecords, copiesNeverShareAFontAndResetLeavesTableEntriesIntact)
{
    auto tableEntry = std::make_shared<RTFFont>();
    tableEntry->font = "Arial";
    tableEntry->characterSet = 0;
    RTFStyleAttributes source;
    source.font = tableEntry;
    source.scriptLevel = 1;
    source.unicodeSkipCount = 2;
    // Copying from a pointer gives the copy its own font object, so renaming the copy's font
    // leaves the shared table entry as it was.
    RTFStyleAttributes copy(&source);
    EXPECT_EQ(copy.scriptLevel, 1);
    copy.font->font = "Other";
    EXPECT_EQ(tableEntry->font, "Arial");

    // reset replaces the font with a fresh empty one instead of clearing the shared entry, and
    // keeps unicodeSkipCount (2 here) while scriptLevel returns to 0.
    source.reset();
    EXPECT_EQ(tableEntry->font, "Arial");
    EXPECT_EQ(tableEntry->characterSet, 0);
    EXPECT_EQ(source.font->font, "");
    EXPECT_EQ(source.scriptLevel, 0);
    EXPECT_EQ(source.unicodeSkipCount, 2);
    EXPECT_EQ(source.backgroundColor, Color::white());
}

TEST(RTFUtilities, unitsAndColours)
{
    // At 1440 twips per inch 1.5 gives 2160; 0.9999 gives 1439 and 0.0001 gives 0, so the fraction
    // is cut, not rounded; 0.7 is pinned at 1007, one below the exact 1008.
    EXPECT_EQ(RTFUtilities::inchesToTWIPS(1.5), 2160);
    EXPECT_EQ(RTFUtilities::inchesToTWIPS(0.9999), 1439);
    EXPECT_EQ(RTFUtilities::inchesToTWIPS(-0.5), -720);
    EXPECT_EQ(RTFUtilities::inchesToTWIPS(0.7), 1007);
    EXPECT_EQ(RTFUtilities::inchesToTWIPS(0.0001), 0);
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(2160), 1.5);
    EXPECT_EQ(RTFUtilities::colorToString(Color(255, 128, 0)), "255 128 0");
    EXPECT_EQ(RTFUtilities::colorToString(Color::black()), "0 0 0");
    EXPECT_EQ(RTFUtilities::colorToString(Color::white()), "255 255 255");
}

TEST(RTFUtilities, hexadecimalText)
{
    EXPECT_EQ(RTFUtilities::hexToBinary(""), QByteArray());
    EXPECT_EQ(RTFUtilities::hexToBinary("48656C6C6F"), QByteArray("Hello"));
    // An odd number of digits, as in "abc", throws instead of dropping the last digit.
    EXPECT_THROW(RTFUtilities::hexToBinary("abc"), RTFOutOfBoundsError);
    // Only the lower-cased form is compared, so the case of the hex digits is left free.
    EXPECT_EQ(RTFUtilities::binaryToHex(QByteArray("\x00\xff", 2)).toLower(), QByteArray("00ff"));
}

TEST(RTFUtilities, characterSetsAndEscapes)
{
    EXPECT_EQ(RTFUtilities::characterSetNumbers().size(), 35);
    for (qint64 number : RTFUtilities::characterSetNumbers())
        EXPECT_NE(RTFUtilities::characterSetToEncoding(number), nullptr) << number;
    // Numbers outside the table, such as 3, -1 and 300, fall back to a Unicode encoding rather
    // than null.
    for (qint64 unknown : {3, -1, 300})
        EXPECT_TRUE(RTFUtilities::characterSetToEncoding(unknown)->isUnicode()) << unknown;
    EXPECT_EQ(RTFUtilities::characterSetToEncoding(0)->name(), "CP1252");
    EXPECT_EQ(RTFUtilities::characterSetToEncoding(88)->name(), "MacRoman");

    EXPECT_EQ(RTFUtilities::convertEncoding(233, 0), QByteArray("é"));
    EXPECT_EQ(RTFUtilities::convertEncoding(233, 204), QByteArray("й"));
    // Charset 3 is one of those unknown numbers, and byte 233 still comes out as é.
    EXPECT_EQ(RTFUtilities::convertEncoding(233, 3), QByteArray("é"));
    EXPECT_EQ(RTFUtilities::convertEncoding(0x81, 0), QByteArray("\xEF\xBF\xBD")); // undefined in 1252
    EXPECT_EQ(RTFUtilities::convertEncoding(0x41, 2), QByteArray("Α"));            // Symbol: Greek Alpha

    EXPECT_EQ(RTFUtilities::convertEscapedCharacters("Caf\\'e9", 0), QByteArray("Café"));
    EXPECT_EQ(RTFUtilities::convertEscapedCharacters("plain", 0), QByteArray("plain"));
    EXPECT_EQ(RTFUtilities::convertEscapedCharacters("\\'e9\\'e8", 0), QByteArray("éè"));
    EXPECT_EQ(RTFUtilities::convertEscapedCharacters("\\'82\\'a0", 128), QByteArray("あ"));
    // An escape without two hex digits after it is left in the output as written.
    EXPECT_EQ(RTFUtilities::convertEscapedCharacters("a\\'", 0), QByteArray("a\\'"));
    EXPECT_EQ(RTFUtilities::convertEscapedCharacters("a\\'4", 0), QByteArray("a\\'4"));
}
