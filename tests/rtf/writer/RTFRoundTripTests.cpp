// Documents written by RTFWriter and read back by the program's own RTF
// reader (and by unrtf): text, formatting, colours, paragraph attributes,
// page set-up and styles survive.
#include "WriterTestSupport.h"

#include "platform/HeadlessTextPane.h"
#include "rtf/reader/RTFReader.h"
#include "rtf/reader/TextAreaRTFUtilities.h"
#include "rtf/writer/RTFStyleExtraction.h"
#include "rtf/writer/RTFWriter.h"

#include <gtest/gtest.h>

using namespace orvanel::rtf;
using orvanel::rtf::testing::expectUnrtfReads;
using orvanel::rtf::testing::rgb;

namespace {

// Collects what the reader reports: the plain text (paragraph and line ends
// as line feeds) and each text run with the character and paragraph state
// in force when it arrived.
class CapturingReader : public RTFReader {
public:
    CapturingReader()
        : RTFReader(true)
    {
    }

    // One captured piece of text, with copies of the character and paragraph attributes the reader
    // held when it arrived. Tests find runs by their exact text.
    struct Run {
        QString text;
        RTFStyleAttributes style;
        RTFParagraphAttributes paragraph;
    };
    // Each callback that reaches add() appends one entry, in arrival order. How text is split into
    // runs therefore depends on how the reader delivers its segments.
    QList<Run> runs;
    // Paragraph ends and line breaks both append a line feed, so this text cannot tell them apart.
    // The expected strings in the tests use a line feed for both.
    QString plain;
    // Only EndOfParsing fills this, so it holds the document's margins and page size only once
    // ended is true.
    RTFDocumentAttributes page;
    bool ended = false;

    // Returns the first run whose text matches exactly. With no match it records a non-fatal gtest
    // failure and returns null, so callers ASSERT_TRUE on the result before dereferencing it.
    const Run* runWith(const QString& text) const
    {
        for (const Run& run : runs) {
            if (run.text == text)
                return &run;
        }
        ADD_FAILURE() << "no run \"" << text.toStdString() << "\"";
        return nullptr;
    }

protected:
    // Segments arrive as UTF-8 bytes and are decoded before they are captured.
    void TextSegment(QByteArrayView text) override { add(QString::fromUtf8(text)); }
    void EscapedCharacter(QByteArrayView text) override { add(QString::fromUtf8(text)); }
    void NonbreakingSpace() override { add(QStringLiteral(" ")); }
    void NewParagraph() override { plain += QLatin1Char('\n'); }
    void LineBreak() override { plain += QLatin1Char('\n'); }
    // Copies the document-level attributes and marks that parsing reached its end. readBack checks
    // that mark.
    void EndOfParsing(const RTFDocumentAttributes& attributes) override
    {
        page = attributes;
        ended = true;
    }

private:
    // Appends to the plain text and snapshots the current style and paragraph state. Each run
    // therefore keeps the values in force at that moment, even though the reader keeps changing
    // its state afterwards.
    void add(const QString& text)
    {
        plain += text;
        runs.append(Run{text, getCurrentStyle(), getCurrentParagraphAttributes()});
    }
};

// Writes the document, has unrtf read it, and parses it with the reader.
void readBack(RTFWriter& writer, CapturingReader& reader, const QString& expectedText)
{
    // Generated once, so unrtf and the program's reader see identical input.
    const QString rtf = writer.getRTF();
    expectUnrtfReads(rtf, expectedText);
    reader.parse(rtf);
    // A parse that stops early never reaches EndOfParsing, and page would keep its defaults, so
    // this check catches it.
    EXPECT_TRUE(reader.ended);
    // On a mismatch the whole RTF is printed to help locate the bad output.
    EXPECT_EQ(reader.plain, expectedText) << rtf.toStdString();
}

} // namespace

// Covers characters RTF must escape (braces and backslash), non-ASCII text up to a surrogate pair,
// a non-breaking space, U+0085, all three newline forms, a tab, an embedded NUL and a form feed,
// each of which must come back from both readers.
TEST(RTFRoundTrip, textKeepsEveryCharacterAndLineBreak)
{
    const QStringList paragraphs = {
        QStringLiteral("Alpha"),
        QStringLiteral("braces {x} and back\\slash"),
        QString::fromUtf16(u"Caf\u00e9 \u20acuro \u00a0nbsp \u0085C1 \u4e2d\u6587 \U0001F600 smile"),
        QStringLiteral("line one\nline two\r\nline three\rend"),
        QStringLiteral("tab\there"),
        QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("form\ffeed"),
    };
    RTFWriter writer;
    for (const QString& text : paragraphs) {
        writer.newParagraph();
        writer.setText(text);
    }
    // Paragraph ends become line feeds. Within a paragraph, \r\n and a lone \r are each expected
    // back as one line feed. For example, "line one\nline two\r\nline three\rend" reads back as
    // four parts joined by three line feeds.
    QString expected = paragraphs.join(QLatin1Char('\n'));
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    CapturingReader reader;
    readBack(writer, reader, expected);
}

TEST(RTFRoundTrip, characterFormattingAndColours)
{
    RTFWriter writer;
    // Set before the first paragraph, so the "plain " run uses this font. Only its bold flag is
    // checked.
    writer.setFont(QStringLiteral("Helvetica"));
    writer.newParagraph();
    writer.setText(QStringLiteral("plain "));
    writer.startGroup();
    writer.setBold();
    writer.setItalic();
    // Sizes are given in points, and the reader reports the same 14 back.
    writer.setFontSize(14);
    writer.setText(QStringLiteral("bold"));
    writer.startGroup();
    writer.setUnderline();
    writer.setStrikeThrough();
    // Leading and trailing spaces, a closing brace, a semicolon and a backslash must all survive
    // the font table, where semicolons end entries and braces end groups.
    writer.setFont(QStringLiteral(" Times}New;\\ "));
    writer.setForegroundColor(rgb(255, 0, 0));
    writer.setBackgroundColor(rgb(0, 0, 255));
    writer.setText(QStringLiteral("red"));
    writer.startGroup();
    // The argument is the font size in points. The "up" run comes back at script level 1 and size
    // 8, and "down" at level -1 and size 7.
    writer.setSuperscript(8);
    writer.setText(QStringLiteral("up"));
    writer.startGroup();
    writer.setSubscript(7);
    writer.setForegroundColor(rgb(0, 128, 0));
    writer.setText(QStringLiteral("down"));

    CapturingReader reader;
    readBack(writer, reader, QStringLiteral("plain boldredupdown"));

    const auto* plain = reader.runWith(QStringLiteral("plain "));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->style.bold);

    const auto* bold = reader.runWith(QStringLiteral("bold"));
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->style.bold);
    EXPECT_TRUE(bold->style.italic);
    EXPECT_EQ(bold->style.fontSize, 14);
    // No colour was set for this run, so the reader must report the foreground colour as unused.
    EXPECT_FALSE(bold->style.useForegroundColor);

    const auto* red = reader.runWith(QStringLiteral("red"));
    ASSERT_TRUE(red);
    EXPECT_FALSE(red->style.bold); // groups of the writer are siblings, not nested
    EXPECT_TRUE(red->style.underline);
    EXPECT_TRUE(red->style.strikeThrough);
    EXPECT_EQ(red->style.font->font, QStringLiteral(" Times}New;\\ "));
    EXPECT_TRUE(red->style.useForegroundColor);
    EXPECT_EQ(red->style.textColor, rgb(255, 0, 0));
    EXPECT_TRUE(red->style.useBackgroundColor);
    EXPECT_EQ(red->style.backgroundColor, rgb(0, 0, 255));

    const auto* up = reader.runWith(QStringLiteral("up"));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->style.scriptLevel, 1);
    EXPECT_EQ(up->style.fontSize, 8);
    const auto* down = reader.runWith(QStringLiteral("down"));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->style.scriptLevel, -1);
    EXPECT_EQ(down->style.fontSize, 7);
    // The green set in the last group replaces red for this run.
    EXPECT_EQ(down->style.textColor, rgb(0, 128, 0));
}

TEST(RTFRoundTrip, paragraphAttributesAndPageSetup)
{
    RTFWriter writer;
    // Arguments are inches in the order left, right, top, bottom, as the page checks below show.
    // That gives 1.25 × 1440 = 1800 twips left, 0.5 → 720 right, 0.75 → 1080 top and 2 → 2880
    // bottom.
    writer.setDocumentMargins(1.25, 0.5, 0.75, 2);
    // 8.27 × 1440 = 11908.8 and 11.69 × 1440 = 16833.6. The reader is expected to see 11908 and
    // 16833, so the fraction is dropped rather than rounded.
    writer.setPageSize(8.27, 11.69);
    writer.newParagraph();
    writer.setAlignment(RTFAlignment::Center);
    writer.setBeforeSpace(0.25);
    writer.setAfterSpace(0.125);
    writer.setLeftMargin(0.5);
    // Negative right margins and first indents are allowed. They come back as -0.25 × 1440 = -360
    // and -0.3 × 1440 = -432 twips.
    writer.setRightMargin(-0.25);
    writer.setFirstIndent(-0.3);
    // Line spacing is a multiple of single spacing, which is 240 twips. 1.333 × 240 = 319.92, and
    // it is expected back as 319.
    writer.setLineSpacing(1.333);
    writer.setParagraphBackgroundColor(rgb(10, 20, 30));
    // Tab stops given in inches come back as 1440 and 3600 twips, in the order they were added.
    writer.addTabStop(1);
    writer.addTabStop(2.5);
    writer.setText(QStringLiteral("first"));
    writer.newParagraph();
    // Called after newParagraph, so the break belongs to the second paragraph. The third paragraph
    // must not inherit it.
    writer.setPageBreak();
    writer.setAlignment(RTFAlignment::Justified);
    writer.setText(QStringLiteral("second"));
    writer.newParagraph();
    writer.setAlignment(RTFAlignment::Right);
    writer.setText(QStringLiteral("third"));

    CapturingReader reader;
    readBack(writer, reader, QStringLiteral("first\nsecond\nthird"));

    const auto* first = reader.runWith(QStringLiteral("first"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->paragraph.alignment, RTFAlignment::Center);
    // Spacing before is 0.25 × 1440 = 360 twips, and spacing after is 0.125 × 1440 = 180 twips.
    EXPECT_EQ(first->paragraph.beforeSpace, 360);
    EXPECT_EQ(first->paragraph.afterspace, 180);
    EXPECT_EQ(first->paragraph.leftMargin, 720);
    EXPECT_EQ(first->paragraph.rightMargin, -360);
    EXPECT_EQ(first->paragraph.firstIndent, -432);
    EXPECT_EQ(first->paragraph.lineSpacing, 319);
    EXPECT_EQ(first->paragraph.backgroundColor, rgb(10, 20, 30));
    EXPECT_EQ(first->paragraph.tabStops, QList<qint64>({1440, 3600}));

    const auto* second = reader.runWith(QStringLiteral("second"));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->paragraph.pageBreak);
    EXPECT_EQ(second->paragraph.alignment, RTFAlignment::Justified);
    EXPECT_EQ(second->paragraph.leftMargin, 0); // \pard starts each paragraph afresh
    const auto* third = reader.runWith(QStringLiteral("third"));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->paragraph.alignment, RTFAlignment::Right);
    EXPECT_FALSE(third->paragraph.pageBreak);

    EXPECT_EQ(reader.page.leftMargin, 1800);
    EXPECT_EQ(reader.page.rightMargin, 720);
    EXPECT_EQ(reader.page.topMargin, 1080);
    EXPECT_EQ(reader.page.bottomMargin, 2880);
    EXPECT_EQ(reader.page.pageWidth, 11908);
    EXPECT_EQ(reader.page.pageHeight, 16833);
}

TEST(RTFRoundTrip, paragraphStylesExtractedAgainFromTheWrittenStylesheet)
{
    // The name holds braces, a semicolon and a backslash. All of them must be escaped in the
    // stylesheet and unescaped again on extraction.
    auto heading = std::make_shared<RTFParagraphStyle>(QStringLiteral("Heading {1}; \\ One"));
    // 2 is centre alignment; the Title run below is read back with RTFAlignment::Center.
    heading->setAlignment(2);
    heading->setFirstIndent(-0.25);
    heading->setBeforeSpace(0.5);
    heading->setAfterSpace(0.125);
    heading->setLeftMargin(1);
    heading->setRightMargin(0.5);
    heading->setLineSpacing(1.5);
    heading->setFontName(QStringLiteral("Georgia"));
    heading->setFontSize(18);
    heading->setBold(true);
    heading->setItalic(true);
    heading->setUnderline(true);
    heading->setStrikeThrough(true);
    heading->setTextColor(rgb(200, 0, 0));
    heading->setBackgroundColor(rgb(0, 0, 200));
    // Leading and trailing spaces plus non-ASCII characters check that the name is neither trimmed
    // nor altered.
    auto body = std::make_shared<RTFParagraphStyle>(QString::fromUtf16(u" K\u00f6rper \u20ac "));
    body->setAlignment(3);
    auto emphasis = std::make_shared<RTFCharacterStyle>(QStringLiteral("Emphasis"));
    emphasis->setItalic(true);

    RTFWriter writer;
    writer.addParagraphStyle(heading);
    writer.addParagraphStyle(body);
    writer.addCharacterStyle(emphasis);
    writer.newParagraph();
    // Styles are applied by name, so the name passed must match one added above.
    writer.setParagraphStyle(heading->getStyleName());
    writer.setText(QStringLiteral("Title"));
    writer.newParagraph();
    writer.setParagraphStyle(body->getStyleName());
    writer.setText(QStringLiteral("Body "));
    writer.startGroup();
    writer.setCharacterStyle(QStringLiteral("Emphasis"));
    writer.setText(QStringLiteral("stressed"));

    CapturingReader reader;
    readBack(writer, reader, QStringLiteral("Title\nBody stressed"));

    // The two paragraph styles come back numbered 0 and 1, in the order they were added to the
    // writer.
    const auto styles = getParagraphStyles(reader);
    ASSERT_EQ(styles.size(), 2u);
    const RTFParagraphStyle& h = *styles[0];
    EXPECT_EQ(h.getStyleName(), heading->getStyleName());
    EXPECT_EQ(h.getStyleNumber(), 0);
    EXPECT_EQ(h.getAlignment(), 2);
    EXPECT_DOUBLE_EQ(h.getFirstIndent(), -0.25);
    EXPECT_DOUBLE_EQ(h.getBeforeSpace(), 0.5);
    EXPECT_DOUBLE_EQ(h.getAfterSpace(), 0.125);
    EXPECT_DOUBLE_EQ(h.getLeftMargin(), 1);
    EXPECT_DOUBLE_EQ(h.getRightMargin(), 0.5);
    EXPECT_DOUBLE_EQ(h.getLineSpacing(), 1.5);
    EXPECT_EQ(h.getFontName(), QStringLiteral("Georgia"));
    EXPECT_EQ(h.getFontSize(), 18);
    EXPECT_TRUE(h.getBold());
    EXPECT_TRUE(h.getItalic());
    EXPECT_TRUE(h.getUnderline());
    EXPECT_TRUE(h.getStrikeThrough());
    EXPECT_EQ(h.getTextColor(), rgb(200, 0, 0));
    EXPECT_EQ(h.getBackgroundColor(), rgb(0, 0, 200));
    EXPECT_EQ(styles[1]->getStyleName(), body->getStyleName());
    EXPECT_EQ(styles[1]->getStyleNumber(), 1);
    EXPECT_EQ(styles[1]->getAlignment(), 3);

    // The reader drops "{\*\" groups before it reads the stylesheet, and the
    // character style's entry is one.
    EXPECT_TRUE(getCharacterStyles(reader).empty());

    const auto* title = reader.runWith(QStringLiteral("Title"));
    ASSERT_TRUE(title);
    // setBold and setFontSize were never called for this paragraph. Bold 18-point text here shows
    // that the heading style's words reached the run's character state.
    EXPECT_TRUE(title->style.bold);
    EXPECT_EQ(title->style.fontSize, 18);
    EXPECT_EQ(title->paragraph.alignment, RTFAlignment::Center);
    const auto* stressed = reader.runWith(QStringLiteral("stressed"));
    ASSERT_TRUE(stressed);
    // Italic likewise comes only from the Emphasis character style applied to this group.
    EXPECT_TRUE(stressed->style.italic);
}

TEST(RTFRoundTrip, throughTheHeadlessPane)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setAlignment(RTFAlignment::Center);
    writer.setFont(QStringLiteral("Georgia"));
    writer.setFontSize(20);
    writer.setBold();
    writer.setText(QStringLiteral("TITLE"));
    writer.newParagraph();
    writer.setAlignment(RTFAlignment::Right);
    // The \n inside this single setText must become a line break in the pane. The emoji takes a
    // surrogate pair.
    writer.setText(QString::fromUtf16(u"first line\nsecond line \u00e9\u20ac\U0001F600 "));
    writer.startGroup();
    writer.setItalic();
    writer.setUnderline();
    writer.setForegroundColor(rgb(0x12, 0x34, 0x56));
    writer.setText(QStringLiteral("blue"));

    // Read this time by the headless pane through setRTF, not by CapturingReader.
    const QString rtf = writer.getRTF();
    const QString expected = QString::fromUtf16(u"TITLE\nfirst line\nsecond line \u00e9\u20ac\U0001F600 blue");
    expectUnrtfReads(rtf, expected);
    orvanel::platform::HeadlessTextPane pane;
    setRTF(pane, rtf);
    EXPECT_EQ(pane.plainText(), expected);

    // Position 0 is the T of TITLE, in the first paragraph.
    const auto title = pane.styleAt(0);
    EXPECT_EQ(title.fontName, QStringLiteral("Georgia"));
    EXPECT_EQ(title.fontSize, 20);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(pane.paragraphAlignment(0), orvanel::platform::PaneAlignment::Center);
    EXPECT_EQ(pane.paragraphAlignment(pane.paragraphAt(expected.indexOf(QStringLiteral("first")))),
              orvanel::platform::PaneAlignment::Right);

    // Positions are taken from the expected QString, so they count UTF-16 units, with the emoji
    // counting as two before "blue". The test relies on the pane counting positions the same way.
    const auto blue = pane.styleAt(expected.indexOf(QStringLiteral("blue")));
    EXPECT_TRUE(blue.italic);
    EXPECT_TRUE(blue.underline);
    EXPECT_FALSE(blue.bold);
    // The colour is packed as 0xRRGGBB, matching rgb(0x12, 0x34, 0x56).
    EXPECT_EQ(blue.textColor, 0x123456u);
}

TEST(RTFRoundTrip, fontAndStyleNamesBeyondAsciiReadBack)
{
    // Full-width Latin letters and CJK characters. The name is used both as a run's font and as
    // the style's font.
    const QString mincho = QString::fromUtf8("ＭＳ 明朝");
    // Used both as the first run's font and as the style's name.
    const QString mixed = QString::fromUtf8("Ünï €");
    auto style = std::make_shared<RTFParagraphStyle>(mixed);
    style->setFontName(mincho);
    RTFWriter writer;
    writer.addParagraphStyle(style);
    writer.newParagraph();
    writer.startGroup();
    writer.setFont(mixed);
    writer.setText(QStringLiteral("one "));
    // Here the first group is closed explicitly before the next one opens.
    writer.endGroup();
    writer.startGroup();
    writer.setFont(mincho);
    writer.setText(QStringLiteral("two"));

    CapturingReader reader;
    readBack(writer, reader, QStringLiteral("one two"));
    ASSERT_TRUE(reader.runWith(QStringLiteral("one ")));
    // On failure the written RTF is printed, to show how the name was encoded.
    EXPECT_EQ(reader.runWith(QStringLiteral("one "))->style.font->font, mixed) << writer.getRTF().toStdString();
    ASSERT_TRUE(reader.runWith(QStringLiteral("two")));
    EXPECT_EQ(reader.runWith(QStringLiteral("two"))->style.font->font, mincho);
    const auto styles = getParagraphStyles(reader);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0]->getStyleName(), mixed);
    EXPECT_EQ(styles[0]->getFontName(), mincho);
}
