// The reader's events, tables and shared operations.
#include "RecordingReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using orvanel::rtf::Color;
using orvanel::rtf::RTFAlignment;
using orvanel::rtf::RTFReader;
using orvanel::testing::RecordingReader;

namespace {

// Parses with a fresh reader and returns only its event log, so no state carries over between
// inputs.
QStringList eventsOf(const QByteArray& rtf)
{
    RecordingReader reader;
    reader.parseBytes(rtf);
    return reader.events;
}

// Words that reach CommandSegment are logged as "command word|parameter", and the parameter keeps
// its trailing space. \b in this group produces no event. Empty input still produces start and
// end.
TEST(ReaderEvents, textGroupsAndWordsComeInDocumentOrder)
{
    EXPECT_EQ(eventsOf("{ab{\\b cd}ef}"), QStringList({"start", "text ab", "{", "text cd", "}", "text ef", "end"}));
    EXPECT_EQ(eventsOf(""), QStringList({"start", "end"}));
    EXPECT_EQ(eventsOf("{\\expndtw-20 x\\qj y}"),
              QStringList({"start", "command \\expndtw|-20 ", "text x", "command \\qj| ", "text y", "end"}));
}

// After addSkipGroup("\\foo"), the whole group is reported as one "skipped" event running to its
// closing brace. The "}" event that follows is the outer group closing.
TEST(ReaderEvents, destinationsAreSkippedAndReported)
{
    // The "{\*\" group reaches the tokenizer only when the comment pass keeps it
    // (it never closes there); a registered skip word is withheld the same way.
    RecordingReader reader;
    reader.addSkipGroup("\\foo");
    reader.parseBytes("{a{\\foo bar}b}");
    EXPECT_EQ(reader.events, QStringList({"start", "text a", "{", "skipped \\foo bar}", "}", "text b", "end"}));

    // Inside the skipped \header group, \par and the \'e9 escape still produce events, but its
    // plain run "text" does not.
    const QStringList nested = eventsOf("{x{\\pard{\\header text\\par \\'e9}}y}");
    EXPECT_TRUE(nested.contains("par"));
    EXPECT_TRUE(nested.contains("escaped é"));
    EXPECT_FALSE(nested.contains("text text"));
    EXPECT_TRUE(nested.contains("skipped \\header text\\par \\'e9}"));

    // Here "\*\foo" follows the text "x" rather than an opening brace, so it is reported as a
    // single command, with "\*\foo" as the word.
    EXPECT_EQ(eventsOf("{\\par x\\*\\foo y}").mid(1, 3), QStringList({"par", "text x", "command \\*\\foo| "}));
}

// The second info group is reported before the first, and both are reported before "Hello", even
// though the first one stands in front of the text.
TEST(ReaderEvents, infoGroupsAreReportedLastFirst)
{
    const QStringList events = eventsOf("{{\\info{\\title A}}Hello{\\info B}}");
    EXPECT_EQ(events.mid(0, 4), QStringList({"start", "info {\\info B}", "info {\\info{\\title A}}", "text Hello"}));
}

// The font table gives four entries: f0, f1, f2 and the Symbol preset. The "\fnil NoNumber" entry
// has no \f number and is not stored. A font without \fcharset gets character set -1. Styles store
// "default", "s1" and "s12", but not the \*\cs10 character style.
TEST(ReaderTables, preambleFontsColoursAndStyles)
{
    RecordingReader reader;
    reader.parseBytes(
        R"({\rtf1\mac\ansicpg1252\uc2{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1 Arial;}{\f2 Caf\'e9;}{\fnil NoNumber;}}
{\colortbl ;\red255\green0\blue0;\red1\tint5;\red0\green128\blue255;}
{\stylesheet{\ql Normal;}{\s1\ql\b heading 1;}{\s12\sbasedon0 Title;}{\*\cs10 Default Paragraph Font;}}
text})");
    EXPECT_EQ(reader.encoding, 1);
    EXPECT_EQ(reader.codePage, 1252);
    EXPECT_EQ(reader.getCurrentStyle().unicodeSkipCount, 2);

    ASSERT_EQ(reader.fonts.size(), 4);
    EXPECT_EQ(reader.lookUpFont(0)->font, "Calibri");
    EXPECT_EQ(reader.lookUpFont(0)->characterSet, 0);
    EXPECT_EQ(reader.lookUpFont(1)->font, "Arial");
    EXPECT_EQ(reader.lookUpFont(1)->characterSet, -1);
    EXPECT_EQ(reader.lookUpFont(2)->font, QString::fromUtf8("Café"));
    EXPECT_EQ(reader.lookUpFont(2147483647)->font, "Symbol");
    EXPECT_EQ(reader.lookUpFont(2147483647)->characterSet, 77);
    // Looking up a missing number returns a font with an empty name and does not add that number
    // to the table.
    EXPECT_EQ(reader.lookUpFont(7)->font, "");
    EXPECT_FALSE(reader.fonts.contains(7));

    ASSERT_EQ(reader.colors.size(), 3);
    EXPECT_EQ(reader.lookUpColor(0), Color::black());
    EXPECT_EQ(reader.lookUpColor(1), Color(255, 0, 0));
    EXPECT_EQ(reader.lookUpColor(2), Color(0, 128, 255)); // the tint-only entry appended nothing
    // Indexes beyond the table, such as 3, and negative ones, such as -1, both give black.
    EXPECT_EQ(reader.lookUpColor(3), Color::black());
    EXPECT_EQ(reader.lookUpColor(-1), Color::black());

    EXPECT_EQ(reader.lookUpStyle("default"), "\\ql Normal");
    EXPECT_EQ(reader.lookUpStyle("s1"), "\\ql\\b heading 1");
    EXPECT_EQ(reader.lookUpStyle("s12"), "\\sbasedon0 Title");
    EXPECT_EQ(reader.lookUpStyle("cs10"), "");
    EXPECT_EQ(reader.styleTable().size(), 3);
    EXPECT_TRUE(reader.dump().contains("  1: 255 0 0"));
}

TEST(ReaderTables, uprWrapsTheFontTableAndHeaderWordsHonourEscapes)
{
    RecordingReader reader;
    reader.parseBytes(
        R"({\rtf1{\upr{\fonttbl{\f0 Arial;}}{\*\ud{\fonttbl{\f0 Arial;}}}}{\colortbl;\red1\green2\blue3;}x})");
    EXPECT_EQ(reader.lookUpFont(0)->font, "Arial");
    EXPECT_EQ(reader.lookUpColor(1), Color(1, 2, 3));

    RecordingReader escaped;
    escaped.parseBytes(R"({\rtf1 a\\fonttbl b})");
    EXPECT_TRUE(escaped.header.isEmpty());
    EXPECT_EQ(escaped.text, "a\\fonttbl b");
}

// parseCommand splits a letter word from its number, keeping any trailing space in the parameter
// and "\*" in the command. Escapes such as \'e9 and \~, and a lone brace, are returned whole with
// an empty parameter. Case is kept, as in "\Upper".
TEST(ReaderOperations, parameterReadings)
{
    struct Case {
        const char* token;
        const char* command;
        const char* parameter;
    } cases[] = {
        {"\\fs24 ", "\\fs", "24 "},       {"\\b ", "\\b", " "}, {"\\par", "\\par", ""}, {"\\li-360", "\\li", "-360"},
        {"\\*\\cs12 ", "\\*\\cs", "12 "}, {"{", "{", ""},       {"\\'e9", "\\'e9", ""}, {"\\~", "\\~", ""},
        {"\\Upper5", "\\Upper", "5"}};
    for (const Case& c : cases) {
        QString command, parameter;
        RTFReader::parseCommand(QString(c.token), command, parameter);
        EXPECT_EQ(command, c.command) << c.token;
        EXPECT_EQ(parameter, c.parameter) << c.token;
    }
    // A token without a control word is the command whole, a U+FEFF at its
    // start included.
    for (const char16_t* token : {u"\uFEFF", u"\uFEFFx"}) {
        QString command, parameter;
        RTFReader::parseCommand(QStringView(token).toString(), command, parameter);
        EXPECT_EQ(command, QStringView(token).toString());
        EXPECT_EQ(parameter, "");
    }
    // An empty parameter, a space or any nonzero number means on. "0" means off, with or without a
    // trailing space. scriptValue returns the given level unless the parameter is 0.
    EXPECT_TRUE(RTFReader::booleanValue(""));
    EXPECT_TRUE(RTFReader::booleanValue(" "));
    EXPECT_TRUE(RTFReader::booleanValue("2"));
    EXPECT_FALSE(RTFReader::booleanValue("0"));
    EXPECT_FALSE(RTFReader::booleanValue("0 "));
    EXPECT_EQ(RTFReader::scriptValue(1, ""), 1);
    EXPECT_EQ(RTFReader::scriptValue(1, "1"), 1);
    EXPECT_EQ(RTFReader::scriptValue(1, "0"), 0);
    EXPECT_EQ(RTFReader::scriptValue(-1, "2"), -1);
}

// \fs25 (half-points) becomes size 13, so 12.5 is rounded up. \cb5 lies past the one-entry colour
// table, so the background is black but still marked as used. \cbpat1 sets the paragraph
// background to colour 1, (9,9,9). Margins and page sizes keep their raw numbers.
TEST(ReaderHandlers, characterParagraphAndPageWords)
{
    RecordingReader reader;
    reader.parseBytes(R"({\rtf1{\colortbl;\red9\green9\blue9;}\fs25\b\i0\ul\strike2\sub\cs7\cf1\cb5\cbpat1
\fi-360\li1800\ri10\sa120\sb240\sl360\tx720\tx1440\margl1800\margr1\margt2\margb3\paperw4\paperh5\qf x})");
    const auto& style = reader.getCurrentStyle();
    EXPECT_EQ(style.fontSize, 13);
    EXPECT_TRUE(style.bold);
    EXPECT_FALSE(style.italic);
    EXPECT_TRUE(style.underline);
    EXPECT_TRUE(style.strikeThrough);
    EXPECT_EQ(style.scriptLevel, -1);
    EXPECT_EQ(style.characterStyle, 7);
    EXPECT_EQ(style.textColor, Color(9, 9, 9));
    EXPECT_TRUE(style.useForegroundColor);
    EXPECT_EQ(style.backgroundColor, Color::black());
    EXPECT_TRUE(style.useBackgroundColor);
    const auto& paragraph = reader.getCurrentParagraphAttributes();
    EXPECT_EQ(paragraph.backgroundColor, Color(9, 9, 9));
    EXPECT_DOUBLE_EQ(paragraph.firstIndent, -360);
    EXPECT_DOUBLE_EQ(paragraph.leftMargin, 1800);
    EXPECT_DOUBLE_EQ(paragraph.rightMargin, 10);
    EXPECT_DOUBLE_EQ(paragraph.afterspace, 120);
    EXPECT_DOUBLE_EQ(paragraph.beforeSpace, 240);
    EXPECT_DOUBLE_EQ(paragraph.lineSpacing, 360);
    EXPECT_EQ(paragraph.tabStops, QList<qint64>({720, 1440}));
    EXPECT_EQ(paragraph.alignment, RTFAlignment::Justified);
    const auto& page = reader.getDocumentAttributes();
    EXPECT_EQ(page.leftMargin, 1800);
    EXPECT_EQ(page.rightMargin, 1);
    EXPECT_EQ(page.topMargin, 2);
    EXPECT_EQ(page.bottomMargin, 3);
    EXPECT_EQ(page.pageWidth, 4);
    EXPECT_EQ(page.pageHeight, 5);
}

// \super and \plain inside the group are undone when it closes. The \f1 after the group still
// finds Arial in the table, with character set 0. The group depth returns to 0.
TEST(ReaderHandlers, groupsRestoreTheCharacterStateAndPlainKeepsTableFonts)
{
    RecordingReader reader;
    reader.parseBytes(R"({\rtf1{\fonttbl{\f1\fcharset0 Arial;}}{\f1\super x\plain y}\f1 z})");
    EXPECT_EQ(reader.getCurrentStyle().font->font, "Arial");
    EXPECT_EQ(reader.getCurrentStyle().font->characterSet, 0);
    EXPECT_EQ(reader.getCurrentStyle().scriptLevel, 0);
    EXPECT_EQ(reader.stackLevel, 0);
}

TEST(ReaderHandlers, pageBreakLastsUntilTheParagraphEnds)
{
    struct Watch : RecordingReader {
        QList<bool> breaks;
        // Records pageBreak at each paragraph end. \page and \pagebb each set it for the current
        // paragraph only, so the third \par sees false.
        void NewParagraph() override { breaks << getCurrentParagraphAttributes().pageBreak; }
    } reader;
    reader.parseBytes(R"({\rtf1 a\page\par b\pagebb\par c\par})");
    EXPECT_EQ(reader.breaks, QList<bool>({true, true, false}));
    EXPECT_FALSE(reader.getCurrentParagraphAttributes().pageBreak);
}

// Each text run logs its text, the picture flag, pictureStackLevel, pictureType, picw and pich.
// After the group closes, the flag and the type return to 0, while the level, picw and pich keep
// their values.
TEST(ReaderHandlers, pictureStateLastsUntilItsGroupEnds)
{
    struct Watch : RecordingReader {
        QStringList seen;
        void TextSegment(QByteArrayView t) override
        {
            seen << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(QString::fromUtf8(t))
                        .arg(getPictureFlag())
                        .arg(pictureStackLevel)
                        .arg(pictureType)
                        .arg(picw)
                        .arg(pich);
        }
    } reader;
    reader.parseBytes(R"({{\pict\pngblip\picw120\pich80 ab}x})");
    EXPECT_EQ(reader.seen, QStringList({"ab 1 1 1 120 80", "x 0 1 0 120 80"}));
}

// The first reader ends on an opening brace. The second reader's leading "\*\foo" is still logged
// as a plain command, not a skipped group, so the last token is held per reader.
TEST(ReaderState, lastTokenDoesNotLeakIntoTheNextParse)
{
    RecordingReader first;
    first.parseBytes("{a{}"); // ends with an opening brace
    RecordingReader second;
    second.parseBytes("\\*\\foo x");
    EXPECT_TRUE(second.events.contains("command \\*\\foo| "));
}

} // namespace

namespace {

// The escaped "\}" inside the first font name does not close its entry, so font 1 is still read as
// "C" and the body text stays "text".
TEST(ReaderTables, escapedBracesInsideTablesDoNotEndThem)
{
    RecordingReader reader;
    reader.parseBytes(R"({\rtf1{\fonttbl{\f0 A\}b;}{\f1 C;}}text})");
    EXPECT_EQ(reader.lookUpFont(1)->font, "C");
    EXPECT_EQ(reader.text, "text");
}

// A SYMBOL field with code 9, the font "Symbol" and a \s size becomes an escape of character 9, a
// tab. The HYPERLINK field is left as it is, and its result text "link" is kept.
TEST(ReaderFields, symbolFieldsBecomeEscapesOthersStay)
{
    RecordingReader reader;
    reader.parseBytes(
        R"({\rtf1{\field{\*\fldinst SYMBOL 9 \\f "Symbol" \\s 10}{\fldrslt }}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})");
    EXPECT_TRUE(reader.events.contains("escaped \t")) << qPrintable(reader.events.join('|'));
    EXPECT_TRUE(reader.text.contains("link"));
}

} // namespace
