// One control word (or a short run of them) after a two-colour table and a
// one-font table, and the character, paragraph or picture state it leaves.
#include "RecordingReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using orvanel::rtf::Color;
using orvanel::rtf::RTFAlignment;
using orvanel::testing::RecordingReader;

namespace {

// Watches the states at the first text run, so picture state is seen before
// its group ends.
struct StateAtText : RecordingReader {
    bool seen = false;
    orvanel::rtf::RTFStyleAttributes style;
    orvanel::rtf::RTFParagraphAttributes paragraph;
    bool picture = false;
    qint64 pictureLevel = -1;
    void TextSegment(QByteArrayView t) override
    {
        RecordingReader::TextSegment(t);
        if (seen)
            return;
        seen = true;
        style = orvanel::rtf::RTFStyleAttributes(&getCurrentStyle());
        paragraph = getCurrentParagraphAttributes();
        picture = getPictureFlag();
        pictureLevel = pictureStackLevel;
    }
};

struct Case {
    const char* words; // placed before the text "x"
    std::function<bool(const StateAtText&)> holds;
    const char* what;
};

TEST(ControlWords, eachWordLeavesItsState)
{
    const Case cases[] = {
        {"\\b", [](auto& r) { return r.style.bold; }, "bare \\b on"},
        {"\\b ", [](auto& r) { return r.style.bold; }, "\\b with its space on"},
        {"\\b2", [](auto& r) { return r.style.bold; }, "\\b2 on"},
        {"\\b\\b0", [](auto& r) { return !r.style.bold; }, "\\b0 off"},
        {"\\b\\b0 ", [](auto& r) { return !r.style.bold; }, "\\b0 with space off"},
        {"\\i\\i0", [](auto& r) { return !r.style.italic; }, "\\i0 off"},
        {"\\ul\\ul0", [](auto& r) { return !r.style.underline; }, "\\ul0 off"},
        {"\\strike", [](auto& r) { return r.style.strikeThrough; }, "\\strike on"},
        {"\\strike\\strike0", [](auto& r) { return !r.style.strikeThrough; }, "\\strike0 off"},
        {"\\ul\\ulnone5", [](auto& r) { return !r.style.underline; }, "\\ulnone5 is the bare word"},
        {"\\super", [](auto& r) { return r.style.scriptLevel == 1; }, "\\super"},
        {"\\super1", [](auto& r) { return r.style.scriptLevel == 1; }, "\\super1"},
        {"\\super\\super0", [](auto& r) { return r.style.scriptLevel == 0; }, "\\super0"},
        {"\\sub", [](auto& r) { return r.style.scriptLevel == -1; }, "\\sub"},
        {"\\sub2", [](auto& r) { return r.style.scriptLevel == -1; }, "\\sub2"},
        {"\\sub\\nosupersub", [](auto& r) { return r.style.scriptLevel == 0; }, "\\nosupersub"},
        {"\\fs24", [](auto& r) { return r.style.fontSize == 12; }, "\\fs24"},
        {"\\fs24\\fs", [](auto& r) { return r.style.fontSize == 0; }, "bare \\fs"},
        {"\\cf1", [](auto& r) { return r.style.textColor == Color(255, 0, 0) && r.style.useForegroundColor; },
         "\\cf1 takes the second entry"},
        {"\\cf2", [](auto& r) { return r.style.textColor == Color::black() && r.style.useForegroundColor; },
         "\\cf2 past the table is black"},
        {"\\cf-1", [](auto& r) { return r.style.textColor == Color::black() && r.style.useForegroundColor; },
         "\\cf-1 is black"},
        {"\\cf", [](auto& r) { return r.style.textColor == Color::black() && r.style.useForegroundColor; },
         "bare \\cf is colour 0"},
        {"\\f1", [](auto& r) { return r.style.font->font == "Arial" && r.style.font->characterSet == 0; }, "\\f1"},
        {"\\f1\\f3",
         [](auto& r) {
             return r.style.font->font.isEmpty() && r.style.font->characterSet == -1 && !r.fonts.contains(3);
         },
         "\\f3 without a font 3"},
        {"\\ql3", [](auto& r) { return r.paragraph.alignment == RTFAlignment::Left; }, "\\ql3 is the bare word"},
        {"\\qc\\qf", [](auto& r) { return r.paragraph.alignment == RTFAlignment::Justified; }, "\\qf"},
        {"\\qc\\pard", [](auto& r) { return r.paragraph.alignment == RTFAlignment::None; }, "\\pard"},
        {"\\tx720\\tx1440",
         [](auto& r) {
             return r.paragraph.tabStops == QList<qint64>({720, 1440});
         },
         "tab stops in order"},
        {"\\tx720\\tx1440\\pard", [](auto& r) { return r.paragraph.tabStops.isEmpty(); }, "\\pard drops tab stops"},
        {"{\\pict7", [](auto& r) { return r.picture && r.pictureLevel == 1; }, "\\pict7 is the bare word"},
    };
    for (const Case& c : cases) {
        StateAtText reader;
        reader.parseBytes(QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}")
                          + c.words + " x" + (c.words[0] == '{' ? "}}" : "}"));
        ASSERT_TRUE(reader.seen) << c.what;
        EXPECT_TRUE(c.holds(reader)) << c.what;
    }
}

TEST(ControlWords, wordsAfterAnOpeningBraceAndTextBetween)
{
    // Text runs do not count as the token before a word: "{x\*\foo" still
    // opens a skipped group.
    RecordingReader reader;
    reader.parseBytes("{a{x\\*\\foo y}b}");
    EXPECT_EQ(reader.events,
              QStringList({"start", "text a", "{", "text x", "skipped \\*\\foo y}", "}", "text b", "end"}));
}

TEST(FontTable, controlWordsInANameGoWithTheirNumbers)
{
    // "\'" escapes and \uN characters of a name are decoded (\uN with its
    // fallback characters skipped); every other control word is removed with
    // its number and one space.
    struct NameCase {
        const char* entry;
        const char* name; // UTF-8
    } cases[] = {
        {R"({\f1 Caf\'e9 \uc0\u8364 ;})", "Café €"},
        {R"({\f1\fcharset0 Caf\'e9;})", "Café"},
        {R"({\f1\froman\fprq2 Times New Roman;})", "Times New Roman"},
        // as the program's own writer spells names beyond Latin-1
        {R"({\f1\fnil \uc0\u-211 \uc0\u-205  \uc0\u26126 \uc0\u26397 ;})", "ＭＳ 明朝"},
        {R"({\f1\fnil \'dcn\'ef \uc0\u8364 ;})", "Ünï €"},
        // the fallback after \u: one character by default, \ucN in the entry
        {R"({\f1 A\u8364?B;})", "A€B"},
        {R"({\f1 A\u8364\'80B;})", "A€B"},
        {R"({\f1\uc2 A\u8364??B;})", "A€B"},
        {R"({\f1 \u-10179?\u-8704?x;})", "😀x"},
        {R"({\f1 \u-10179?x;})", "\uFFFDx"},
        // a \u without a number, and other words, carry no text
        {R"({\f1 \u Odd\expnd2 u;})", "Oddu"},
    };
    for (const NameCase& c : cases) {
        RecordingReader reader;
        reader.parseBytes(QByteArray("{\\rtf1{\\fonttbl") + c.entry + "}x}");
        EXPECT_EQ(reader.lookUpFont(1)->font, QString::fromUtf8(c.name)) << c.entry;
    }
}

} // namespace
