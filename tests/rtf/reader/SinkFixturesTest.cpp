// RTF fixtures laid into a headless styled pane through setRTF: the pane's
// plain text for each, as a table.
#include "platform/HeadlessTextPane.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include "QtPrinters.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using orvanel::platform::HeadlessTextPane;
using orvanel::rtf::setRTF;

namespace {

// One row of a table: name labels the case, rtf is read as UTF-8 and handed to setRTF, and text is
// the pane's expected plain text, also UTF-8.
struct Fixture {
    const char* name;
    const char* rtf;
    const char* text; // UTF-8
};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// Lays the input into a new pane on each call, so no style or text carries over between rows.
QString paneTextOf(const char* rtf)
{
    HeadlessTextPane pane;
    setRTF(pane, QString::fromUtf8(rtf));
    return pane.plainText();
}

// Parameterised over Fixture, so each row of kFixtures runs as its own test case.
class PlainTextFixtures : public ::testing::TestWithParam<Fixture> {};

TEST_P(PlainTextFixtures, paneHoldsTheDocumentText)
{
    const Fixture& f = GetParam();
    // A failure prints the row's name and its RTF beside the differing text.
    EXPECT_EQ(paneTextOf(f.rtf), QString::fromUtf8(f.text)) << f.name << "\n" << f.rtf;
}

const Fixture kFixtures[] = {
    // plain text and empty input
    {"plain", R"({\rtf1 Hello world})", "Hello world"},
    {"empty", "", ""},
    {"byte-order mark", "\xEF\xBB\xBF{\\rtf1 Hi}", "Hi"},
    {"only braces", "{}", ""},
    {"not RTF keeps its first and last letters", "hello", "hello"},
    // nested styles leave the text whole
    {"nested groups", R"({\rtf1 ab{\b cd{\i ef}gh}ij})", "abcdefghij"},
    // paragraphs and line ends
    {"par", R"({\rtf1 one\par two\par three})", "one\ntwo\nthree"},
    {"source line ends vanish", "{\\rtf1 one\ntwo\r\nthree}", "onetwothree"},
    {"backslash at line end is a paragraph", "{\\rtf1 one\\\ntwo}", "one\ntwo"},
    {"escaped backslash at line end stays", "{\\rtf1 one\\\\\ntwo}", "one\\two"},
    {"line", R"({\rtf1 one\line two})", "one\ntwo"},
    {"table rows and cells", R"({\rtf1\trowd\cellx1000\cellx2000 a\cell b\cell\row c\cell d\cell\row})",
     "a\tb\nc\td\n"},
    {"single-column table keeps entries apart", R"({\rtf1 apple\cell\row banana\cell\row})", "apple\nbanana\n"},
    {"cells that end in a paragraph (pandoc)",
     "{\\rtf1 {\n\\trowd \\trgaph120\n\\cellx4320\\cellx8640\n\\trkeep\\intbl\n{\n"
     "{\\intbl {\\pard\\intbl \\ql \\f0 \\sa0 \\li0 \\fi0 Kiwi\\par}\n\\cell}\n"
     "{\\intbl {\\pard\\intbl \\ql \\f0 \\sa0 \\li0 \\fi0 green\\par}\n\\cell}\n}\n\\intbl\\row}\n"
     "{\n\\trowd\\cellx4320\\cellx8640\\intbl\n{{\\pard\\intbl Fig\\par}\n\\cell}\n{{\\pard\\intbl "
     "purple\\par}\n\\cell}\n"
     "\\intbl\\row}\n{\\pard \\ql after\\par}\n}",
     "Kiwi\tgreen\nFig\tpurple\nafter\n"},
    {"cell of two paragraphs", R"({\rtf1\pard\intbl a\par b\cell c\par\cell\row})", "a\nb\tc\n"},
    {"paragraph after a table row", R"({\rtf1\pard\intbl a\cell\row x\par y})", "a\nx\ny"},
    {"page, section and column breaks", R"({\rtf1 One\page Two\sect Three\column Four})", "One\nTwo\nThree\nFour"},
    // control symbols and characters
    {"control symbols", R"({\rtf1 a\~b\_c\-d\\e\{f\}g})", "a b-cd\\e{f}g"},
    {"quotes and dashes", R"({\rtf1 \lquote x\rquote \ldblquote y\rdblquote \bullet\endash\emdash})", "'x'\"y\"•–—"},
    {"spaces", R"({\rtf1 a\emspace b\enspace c\qmspace d})", "a\u2003b\u2002c\u2001d"},
    {"tab", R"({\rtf1 a\tab b})", "a\tb"},
    {"delimiting space belongs to the word", R"({\rtf1\fs24 x\fs24  y})", "x y"},
    {"unknown words vanish", R"({\rtf1 a\expndtw-20 b\Zzz c})", "ab\\Zzz c"},
    // \u with \uc
    {"unicode with fallback", R"({\rtf1 \u8364?x})", "€x"},
    {"unicode with escape fallback", R"({\rtf1 \u8364\'80x})", "€x"},
    {"uc0 keeps the fallback", R"({\rtf1\uc0 \u8364?x})", "€?x"},
    {"uc2 skips two", R"({\rtf1\uc2 \u8364??x})", "€x"},
    {"negative code", R"({\rtf1 \u-3913?})", "\uF0B7"},
    {"surrogate pair joins", R"({\rtf1 \u-10179?\u-8704?!})", "😀!"},
    {"pair as LibreOffice writes it", R"({\rtf1\uc0 \u55357\uc1 \u56832\'3f!})", "😀!"},
    {"pair split by words without text", R"({\rtf1 \u-10179?\expnd2\b\u-8704?!})", "😀!"},
    {"high half before a paragraph end", R"({\rtf1 \u-10179?\par x})", "\uFFFD\nx"},
    {"high half before an escape", R"({\rtf1 \u-10179?\'41})", "\uFFFDA"},
    {"high half before a tab", R"({\rtf1 \u-10179?\tab x})", "\uFFFD\tx"},
    {"high half before a group", R"({\rtf1 \u-10179?{\u-8704?}x})", "\uFFFD\uFFFDx"},
    // the opening words end at the body's first text, group or \u
    {"uc in the body acts from where it stands", R"({\rtf1 A\u8364?B\uc0 C})", "A€BC"},
    {"uc in the opening words acts from the start", R"({\rtf1\uc0 \u8364?x})", "€?x"},
    {"uc after the first character", R"({\rtf1\ansi \u8364?\uc0 \u8364?x})", "€€?x"},
    {"uc after a group", R"({\rtf1{\b a}\uc0 \u8364?x})", "a€?x"},
    {"code page in the opening words", R"({\rtf1\ansi\ansicpg1251 \'e9})", "й"},
    {"code page after the text begins", R"({\rtf1\ansi \'e9\ansicpg1251 \'e9})", "éé"},
    {"lone high surrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
    {"lone low surrogate", R"({\rtf1 \u-8704?x})", "\uFFFDx"},
    {"out of Unicode", R"({\rtf1 \u99999999?x})", "\uFFFDx"},
    {"huge uc stops at the end", R"({\rtf1\uc999999999999 \u8364 abc})", "€"},
    {"skip stops at a brace", R"({\rtf1{\uc99999999999\u8364 abc}def})", "€def"},
    {"control word is one fallback character", R"({\rtf1 \u8364\'80\par x})", "€\nx"},
    // \* destinations, removed groups and gluing
    {"ignorable destination", R"({\rtf1 a{\*\foo hidden}b})", "ab"},
    {"removed group keeps word apart", R"({\rtf1 \b{\*\bkmkstart x}word})", "word"},
    {"removed group keeps number apart", R"({\rtf1 \fs2{\*\x y}4})", "4"},
    {"removed group keeps the space", R"({\rtf1 \b{\*\x y} word})", " word"},
    {"nested unknown destination", R"({\rtf1 a{\pard{\*\foo{\b x}y}b}c})", "abc"},
    {"escaped braces in a comment group", R"({\rtf1 a{\*\foo \} still hidden}b})", "ab"},
    // header, footer and info groups
    {"info header footer", R"({\rtf1{\info{\title T}{\author A}}{\header H}{\footerl F}Body})", "Body"},
    {"nested header withheld", R"({\rtf1 a{\pard{\header text}}b})", "ab"},
    {"removed info keeps word apart", R"({\rtf1\b{\info{\title T}}word})", "word"},
    {"removed footer keeps word apart", R"({\rtf1\fs2{\footer F}4 x})", "4 x"},
    {"every header and footer kind",
     R"({\rtf1{\headerl a}{\headerr b}{\headerf c}{\footerl d}{\footerr e}{\footerf f}Body})", "Body"},
    {"text run after a table that begins with headery",
     R"({\rtf1{\fonttbl{\f0 A;}}\headery708\footery708 apple\par pear})", "apple\npear"},
    {"text run between groups that begins with footery", R"({\rtf1{\info{\title T}}\footery708 apple{\b pear}})",
     "applepear"},
    // colour and font tables do not show
    {"tables", R"({\rtf1{\fonttbl{\f0\fnil Arial;}}{\colortbl;\red255\green0\blue0;}\f0\cf1 red})", "red"},
    // stylesheet
    {"stylesheet does not show", R"({\rtf1{\stylesheet{\s1\b Heading;}}\s1 Title})", "Title"},
    {"self-referencing style", R"({\rtf1{\stylesheet{\s1\s1 X;}}\s1 t})", "t"},
    {"styles naming each other", R"({\rtf1{\stylesheet{\s1\s2 A;}{\s2\s1 B;}}\s1 t})", "t"},
    // pictures
    {"picture data hidden", R"({\rtf1 a{\pict\pngblip\picw10\pich10 0011}b})", "ab"},
    {"picture outside any group", R"({\rtf1 \pict\pngblip 00 after})", "00 after"},
    {"picture in a group never closed", R"({\rtf1 a{\pict\pngblip 0011 b)", "a0011 b"},
    {"destination never closed", R"({\rtf1 a{\*\foo b\par c})", "ab\nc"},
    {"header never closed", R"({\rtf1 a{\pard{\header b\par c})", "ab\nc"},
    {"closed destination after an unclosed group", R"({\rtf1 a{\b{\header x}b})", "ab"},
    // malformed input
    {"unclosed group appears once", R"({\rtf1 abc{def)", "abcdef"},
    {"unclosed inner group", R"({\rtf1 abc{\b def})", "abcdef"},
    {"stray closing brace", R"({\rtf1 abc}def})", "abcdef"},
    {"stray closing brace before a group", R"({\rtf1 x}{{\info y}}rest})", "xyrest"},
    {"many stray braces", R"(}}}abc}}})", "abc"},
    {"truncated escape", R"({\rtf1 a\'4})", "a\\'4"},
    {"trailing escape", "{\\rtf1 a\\'", "a\\'"},
    {"trailing backslash", "{\\rtf1 a\\", "a\\"},
    {"escape with one digit", R"({\rtf1 a\'4z})", "a\\'4z"},
    {"uppercase word is text", R"({\rtf1 \Par x})", "\\Par x"},
    {"binary run", "{\\rtf1 a{\\*\\x\\bin3 {}\\}b}", "ab"},
    {"binary count beyond the text", "{\\rtf1 a\\bin99999999999999999999999 xyz}", "a 78797A7D"},
    {"huge parameters saturate", R"({\rtf1\fs99999999999999999999999999\li-99999999999999999999 x})", "x"},
};

// Each row of kFixtures becomes one instance of paneHoldsTheDocumentText.
INSTANTIATE_TEST_SUITE_P(RTF, PlainTextFixtures, ::testing::ValuesIn(kFixtures));

// An escape decodes through the font's \fcharset when one is set, else through the document's code
// page, as the row with 204 over 1252 shows.
TEST(CodePages, escapesDecodeInTheirCharacterSet)
{
    // In the double-byte sets a lead byte waits for its trail, which may be a literal letter as in
    // "\'83A"; a lead byte followed by \par becomes U+FFFD.
    const Fixture cases[] = {
        {"ansi 1252", R"({\rtf1\ansi\ansicpg1252 Caf\'e9})", "Café"},
        {"upper-case digits", R"({\rtf1\ansi Caf\'E9})", "Café"},
        {"mac roman", R"({\rtf1\mac \'8e})", "é"},
        {"pc 437", R"({\rtf1\pc \'82})", "é"},
        {"ansicpg 1251 without a font", R"({\rtf1\ansi\ansicpg1251 \'e9})", "й"},
        {"ansicpg 10000", R"({\rtf1\ansi\ansicpg10000 \'8e})", "é"},
        {"font charset 0", R"({\rtf1{\fonttbl{\f0\fcharset0 A;}}\f0 \'e9})", "é"},
        {"font charset wins over code page", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 A;}}\f0 \'e9})", "й"},
        {"greek", R"({\rtf1{\fonttbl{\f0\fcharset161 A;}}\f0 \'e1})", "α"},
        {"cp850", R"({\rtf1{\fonttbl{\f0\fcharset255 A;}}\f0 \'82})", "é"},
        {"mac greek", R"({\rtf1{\fonttbl{\f0\fcharset85 A;}}\f0 \'e1})", "α"},
        {"mac cyrillic", R"({\rtf1{\fonttbl{\f0\fcharset89 A;}}\f0 \'80})", "А"},
        {"shift-jis pair", R"({\rtf1{\fonttbl{\f0\fcharset128 A;}}\f0 \'82\'a0})", "あ"},
        {"shift-jis literal trail byte", R"({\rtf1{\fonttbl{\f0\fcharset128 A;}}\f0 \'83A})", "ア"},
        {"gb2312 pair", R"({\rtf1{\fonttbl{\f0\fcharset134 A;}}\f0 \'c4\'e3})", "你"},
        {"big5 pair", R"({\rtf1{\fonttbl{\f0\fcharset136 A;}}\f0 \'a7\'41})", "你"},
        {"lead byte without trail", R"({\rtf1{\fonttbl{\f0\fcharset128 A;}}\f0 \'82\par x})", "\uFFFD\nx"},
        {"undefined byte", R"({\rtf1\ansi\ansicpg1252 a\'81b})", "a\uFFFDb"},
        {"unknown charset is Unicode", R"({\rtf1{\fonttbl{\f0\fcharset3 A;}}\f0 \'e9})", "é"},
        {"symbol field", R"({\rtf1{\field{\*\fldinst SYMBOL 183 \\f "Symbol" \\s 12}{\fldrslt X}}})", " X ·"},
    };
    // A plain loop rather than parameters, so all rows report under one test name and the streamed
    // name tells which one failed.
    for (const Fixture& f : cases)
        EXPECT_EQ(paneTextOf(f.rtf), QString::fromUtf8(f.text)) << f.name;
}

TEST(FileBytes, binaryRunsCountTheFilesOwnBytes)
{
    // A byte at 0x80 or above in a binary run is one byte, as its writer
    // counted it.
    QByteArray rtf("{\\rtf1{\\fonttbl{\\f0 A;}}Apples\\par{\\pict\\wmetafile8\\bin4 ");
    // \bin4 takes the four bytes after it raw, two closing braces and an X among them, so they
    // neither end groups nor show; the next } closes the picture group.
    rtf += QByteArray("\x89}}X", 4);
    rtf += "}Bananas\\par}";
    HeadlessTextPane pane;
    // setRTFBytes takes the file's bytes as they are, where paneTextOf goes through a QString and
    // setRTF.
    orvanel::rtf::setRTFBytes(pane, rtf);
    EXPECT_EQ(pane.plainText(), "Apples\nBananas\n");
}

TEST(FileBytes, textRunsReadAsUtf8AndRawBytesAsWindows1252)
{
    // Outside escapes a valid UTF-8 sequence decodes as UTF-8 and a lone high byte as
    // Windows-1252, so 0xE9 gives é and 0x80 gives €; the "both" row mixes the two in one run.
    const Fixture cases[] = {
        {"UTF-8", "{\\rtf1 caf\xC3\xA9}", "café"},
        {"raw 8-bit byte", "{\\rtf1 caf\xE9 \x80}", "café €"},
        {"both", "{\\rtf1 \xC3\xA9\xE9}", "éé"},
        // A byte Windows leaves unassigned shows as the replacement character.
        {"raw unassigned byte", "{\\rtf1 a\x81z}", "a\xEF\xBF\xBDz"},
    };
    // Each case loads raw bytes into a fresh pane, with nothing decoded before setRTFBytes.
    for (const Fixture& f : cases) {
        HeadlessTextPane pane;
        orvanel::rtf::setRTFBytes(pane, QByteArrayView(f.rtf));
        EXPECT_EQ(pane.plainText(), QString::fromUtf8(f.text)) << f.name;
    }
}

TEST(FileBytes, aZeroWidthNoBreakSpaceInTheTextIsKept)
{
    // Only a byte-order mark in front of the file is no part of the document.
    const Fixture cases[] = {
        {"\\u word", "{\\rtf1 a\\u65279?b}", "a\uFEFFb"},
        {"\\u word as a negative number", "{\\rtf1 a\\u-257?b}", "a\uFEFFb"},
        {"\\u word alone in its run", "{\\rtf1\\uc0 \\u65279\\par}", "\uFEFF\n"},
        {"raw at the start of a run", "{\\rtf1 \\b \xEF\xBB\xBFx\\b0}", "\uFEFFx"},
        {"raw inside a run",
         "{\\rtf1 pe\xEF\xBB\xBF"
         "ar}",
         "pe\uFEFFar"},
        {"raw beside a stray byte",
         "{\\rtf1 \xEF\xBB\xBF"
         "caf\xE9}",
         "\uFEFFcaf\u00E9"},
        {"mark in front of the file", "\xEF\xBB\xBF{\\rtf1 Hi}", "Hi"},
        {"mark in front of the file, U+FEFF in the text", "\xEF\xBB\xBF{\\rtf1 \xEF\xBB\xBFHi}", "\uFEFFHi"},
    };
    // (QString::fromUtf8 would read a leading U+FEFF as a byte-order mark.)
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    for (const Fixture& f : cases) {
        HeadlessTextPane pane;
        orvanel::rtf::setRTFBytes(pane, QByteArrayView(f.rtf));
        EXPECT_EQ(pane.plainText(), utf8.decode(QByteArrayView(f.text))) << f.name;
    }
}

// Each part feeds 100000 nested or repeated groups, or a chain of 2000 styles, and checks that
// loading returns with the expected text.
TEST(Malformed, manyNestedGroupsAndUnfinishedFieldsFinish)
{
    QByteArray nested = "{\\rtf1 ";
    nested += QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}";
    EXPECT_EQ(paneTextOf(nested.constData()), "deep");

    // These braces never close, yet the text inside still shows once.
    QByteArray unclosedNested = "{\\rtf1 " + QByteArray(100000, '{') + "x";
    EXPECT_EQ(paneTextOf(unclosedNested.constData()), "x");

    // Each {\*\fldinst opens a field group that is never closed, so the closing brace after " b"
    // ends only the innermost one.
    QByteArray fields = "{\\rtf1 a";
    for (int i = 0; i < 100000; ++i)
        fields += "{\\*\\fldinst";
    fields += " b}";
    const QString text = paneTextOf(fields.constData());
    // Only the leading a is pinned; what follows from the unclosed fields is left free.
    EXPECT_TRUE(text.startsWith("a")) << qPrintable(text.left(40));

    QByteArray closedFields = "{\\rtf1 a";
    for (int i = 0; i < 100000; ++i)
        closedFields += "{\\*\\fldinst x}";
    closedFields += "b}";
    // Closed, each field group hides its x, leaving only "ab".
    EXPECT_EQ(paneTextOf(closedFields.constData()), "ab");

    // Style i names style i + 1, from \s1 up to \s2001, and the last name has no definition, so
    // \s1 leads through a chain 2000 deep.
    QByteArray styles = "{\\rtf1{\\stylesheet";
    for (int i = 1; i <= 2000; ++i)
        styles += "{\\s" + QByteArray::number(i) + "\\s" + QByteArray::number(i + 1) + "\\b S;}";
    styles += "}\\s1 t}";
    EXPECT_EQ(paneTextOf(styles.constData()), "t");
}

} // namespace
