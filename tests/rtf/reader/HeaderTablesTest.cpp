// Preamble words, font and colour tables read from the header, as tables.
#include "RecordingReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using orvanel::rtf::Color;
using orvanel::testing::RecordingReader;

namespace {

TEST(HeaderTables, preambleWords)
{
    const struct {
        const char* rtf;
        qint64 encoding, codePage, unicodeSkip;
    } cases[] = {
        {R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 A;}}x})", 0, 1252, 1},
        {R"({\rtf1\mac{\fonttbl{\f0 A;}}x})", 1, 0, 1},
        {R"({\rtf1\pc{\fonttbl{\f0 A;}}x})", 2, 0, 1},
        {R"({\rtf1\mac\pca{\fonttbl{\f0 A;}}x})", 1, 0, 1}, // \pca is another word
        {R"({\rtf1{\fonttbl{\f0 A;}}x})", 0, 0, 1},
        {R"({\rtf1\uc2{\fonttbl{\f0 A;}}x})", 0, 0, 2},
        {R"({\rtf1\uc2\uc{\fonttbl{\f0 A;}}x})", 0, 0, 0},
        {R"({\rtf1\pc\ansi{\fonttbl{\f0 A;}}x})", 0, 0, 1}, // a later word overrides
    };
    for (const auto& c : cases) {
        RecordingReader reader;
        reader.parseBytes(c.rtf);
        EXPECT_EQ(reader.encoding, c.encoding) << c.rtf;
        EXPECT_EQ(reader.codePage, c.codePage) << c.rtf;
        EXPECT_EQ(reader.getCurrentStyle().unicodeSkipCount, c.unicodeSkip) << c.rtf;
    }
}

// An empty \fonttbl still yields one entry: the preset font numbered 2147483647, named Symbol. A
// document with no font table has no fonts at all. When a number repeats, the later entry replaces
// the earlier one whole, so font 1 becomes "Second" with character set 204. An entry numbered
// 2147483647 replaces the preset Symbol font in the same way.
TEST(HeaderTables, fontTablePresetAndRepeatedNumbers)
{
    RecordingReader empty;
    empty.parseBytes(R"({\rtf1{\fonttbl}x})");
    EXPECT_EQ(empty.fonts.size(), 1);
    EXPECT_EQ(empty.lookUpFont(2147483647)->font, "Symbol");

    RecordingReader none;
    none.parseBytes(R"({\rtf1{\colortbl;\red1\green2\blue3;}x})");
    EXPECT_TRUE(none.fonts.isEmpty());

    RecordingReader twice;
    twice.parseBytes(R"({\rtf1{\fonttbl{\f1 First;}{\f1\fcharset204 Second;}{\f2147483647 Own;}}x})");
    EXPECT_EQ(twice.lookUpFont(1)->font, "Second");
    EXPECT_EQ(twice.lookUpFont(1)->characterSet, 204);
    EXPECT_EQ(twice.lookUpFont(2147483647)->font, "Own");
}

TEST(HeaderTables, aFontNameKeepsItsUFEFF)
{
    // Only a byte-order mark in front of the file is dropped; a U+FEFF in a
    // font name, at its start or inside, is a character of the name.
    const struct {
        const char* what;
        QByteArray rtf;
        // Expected names are UTF-16 literals so that U+FEFF can be written directly. They are
        // turned into QString for the comparison.
        const char16_t* name;
    } cases[] = {
        {"leading, \\u-257", R"({\rtf1{\fonttbl{\f0\fnil \uc0\u-257 Arial;}}x})", u"\uFEFFArial"},
        {"leading, \\u65279 with its fallback", R"({\rtf1{\fonttbl{\f0\fnil \u65279?Arial;}}x})", u"\uFEFFArial"},
        {"leading, raw UTF-8",
         "{\\rtf1{\\fonttbl{\\f0\\fnil \xEF\xBB\xBF"
         "Arial;}}x}",
         u"\uFEFFArial"},
        {"leading, with an escape after it", R"({\rtf1{\fonttbl{\f0\fnil \uc0\u-257 Caf\'e9;}}x})", u"\uFEFFCaf\u00E9"},
        {"inside, \\u-257", R"({\rtf1{\fonttbl{\f0\fnil Ar\uc0\u-257 ial;}}x})", u"Ar\uFEFFial"},
        {"inside, raw UTF-8",
         "{\\rtf1{\\fonttbl{\\f0\\fnil Ar\xEF\xBB\xBF"
         "ial;}}x}",
         u"Ar\uFEFFial"},
        {"after the file's own mark",
         "\xEF\xBB\xBF{\\rtf1{\\fonttbl{\\f0\\fnil \xEF\xBB\xBF"
         "Arial;}}x}",
         u"\uFEFFArial"},
    };
    for (const auto& c : cases) {
        RecordingReader reader;
        reader.parseBytes(c.rtf);
        EXPECT_EQ(reader.lookUpFont(0)->font, QStringView(c.name).toString()) << c.what;
    }
}

// An entry with \sN is stored under the key "sN". An entry without one is stored under "default".
// The stored definition drops the \sN word and the closing semicolon but keeps other words: "\s2\b
// ..." is stored as "\b " plus the name.
TEST(HeaderTables, aStylesheetEntryKeepsItsUFEFF)
{
    // The text of an entry, as the writer's style extraction reads it.
    const struct {
        const char* key;
        QByteArray rtf;
        const char16_t* definition;
    } cases[] = {
        {"s1",
         "{\\rtf1{\\stylesheet{\\s1 \xEF\xBB\xBF"
         "Heading;}}x}",
         u"\uFEFFHeading"},
        {"default",
         "{\\rtf1{\\stylesheet{\xEF\xBB\xBF"
         "Normal;}}x}",
         u"\uFEFFNormal"},
        {"s2",
         "{\\rtf1{\\stylesheet{\\s2\\b \xEF\xBB\xBF"
         "Bold;}}x}",
         u"\\b \uFEFFBold"},
    };
    for (const auto& c : cases) {
        RecordingReader reader;
        reader.parseBytes(c.rtf);
        EXPECT_EQ(reader.lookUpStyle(c.key), QStringView(c.definition).toString()) << c.key;
    }
}

// The first table begins with an empty entry, so black takes index 0, followed by (1,2,3). The
// second table has no leading semicolon, so only (4,5,6) is appended, giving three colours in all.
TEST(HeaderTables, aSecondColourTableAppends)
{
    RecordingReader reader;
    // The stylesheet after them ends the header, so both tables stand in it.
    reader.parseBytes(R"({\rtf1{\colortbl;\red1\green2\blue3;}{\colortbl\red4\green5\blue6;}{\stylesheet{\s1 A;}}x})");
    EXPECT_EQ(reader.colors, QList<Color>({Color::black(), Color(1, 2, 3), Color(4, 5, 6)}));
}

} // namespace
