// The RTF writer: building a document and its exact output. Every document
// is also read by unrtf.
#include "WriterTestSupport.h"

#include "rtf/writer/RTFWriter.h"

#include <gtest/gtest.h>

using namespace orvanel::rtf;
using orvanel::rtf::testing::expectUnrtfReads;
using orvanel::rtf::testing::rgb;

namespace {

const QString emptyDocument =
    QStringLiteral("{\\rtf1 \\ansi \\deff0 {\\fonttbl }{\\colortbl ;\\red0\\green0\\blue0;}"
                   "\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 }");

const QString pageSetup =
    QStringLiteral("\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 ");

const QString blackOnly = QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;}");

// getRTF, checked by unrtf for the given plain text.
QString written(RTFWriter& writer, const QString& plainText = QString())
{
    const QString rtf = writer.getRTF();
    expectUnrtfReads(rtf, plainText);
    return rtf;
}

QString document(const QString& fonts, const QString& colors, const QString& rest)
{
    return QStringLiteral("{\\rtf1 \\ansi \\deff0 {\\fonttbl ") + fonts + QStringLiteral("}") + colors + rest
           + QStringLiteral("}");
}

RTFAlignment alignmentOf(int value) { return static_cast<RTFAlignment>(value); }

} // namespace

TEST(RTFWriter, emptyWriterExactDocumentSameOnEveryCall)
{
    RTFWriter writer;
    EXPECT_EQ(written(writer), emptyDocument);
    EXPECT_EQ(written(writer), emptyDocument);
}

TEST(RTFWriter, onlyTheDefaultContextIsNotWritten)
{
    RTFWriter writer;
    writer.setText(QStringLiteral("hidden"));
    writer.setBold();
    writer.startGroup();
    writer.setText(QStringLiteral("hidden too"));
    writer.setForegroundColor(rgb(255, 0, 0));
    writer.endGroup();
    EXPECT_EQ(
        written(writer),
        document(QString(), QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), pageSetup));
}

TEST(RTFWriter, paragraphsCloseWithParExceptTheLast)
{
    RTFWriter writer;
    for (const char* word : {"one", "two", "three"}) {
        writer.newParagraph();
        writer.setText(QString::fromLatin1(word));
    }
    EXPECT_EQ(
        written(writer, QStringLiteral("one two three")),
        document(QString(), blackOnly, pageSetup + QStringLiteral("{\\pard one\\par}{\\pard two\\par}{\\pard three}")));
}

TEST(RTFWriter, textEscapedWithLineBreaksAndUnicode)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setText(QString::fromUtf16(u"a{b}\\c\nd\r\ne\tf \u00e9\u20ac\u0085\U0001F600 end"));
    EXPECT_EQ(writer.getContext()->text,
              QStringLiteral("a\\{b\\}\\\\c\\line d\\line e\tf \\'e9\\uc0\\u8364 \\uc0\\u133 "
                             "\\uc0\\u-10179 \\u-8704  end"));
    const QString rtf = written(writer, QStringLiteral("a{b}\\c\nd\ne\tf end"));
    EXPECT_TRUE(rtf.endsWith(QStringLiteral("{\\pard a\\{b\\}\\\\c\\line d\\line e\tf \\'e9\\uc0\\u8364 "
                                            "\\uc0\\u133 \\uc0\\u-10179 \\u-8704  end}}")));
    // unrtf breaks the line where the text did.
    const QString text = orvanel::rtf::testing::unrtfText(rtf);
    EXPECT_TRUE(text.contains(QStringLiteral("\\c\nd"))) << text.toStdString();

    // A second setText replaces the first.
    writer.setText(QStringLiteral("new"));
    EXPECT_EQ(writer.getContext()->text, QStringLiteral("new"));
}

TEST(RTFWriter, cursorGroupsAndParagraphs)
{
    RTFWriter writer;
    writer.newParagraph();
    auto paragraph = writer.getContext();
    writer.setBold();
    writer.startGroup();
    auto group = writer.getContext();
    writer.setItalic();
    writer.endGroup();
    writer.setUnderline();
    EXPECT_TRUE(paragraph->bold);
    EXPECT_TRUE(paragraph->underline);
    EXPECT_FALSE(paragraph->italic);
    EXPECT_TRUE(group->italic);
    EXPECT_FALSE(group->bold);
    EXPECT_FALSE(group->underline);

    // A second startGroup opens a sibling; endGroup without a group changes nothing.
    writer.startGroup();
    writer.setText(QStringLiteral("g1"));
    writer.startGroup();
    writer.setText(QStringLiteral("g2"));
    writer.endGroup();
    writer.endGroup();
    EXPECT_EQ(writer.getContext(), paragraph);
    ASSERT_EQ(paragraph->getContextList().size(), 3u);

    writer.startGroup();
    writer.newParagraph(); // closes the open group
    writer.setText(QStringLiteral("next"));
    EXPECT_NE(writer.getContext(), paragraph);
    EXPECT_EQ(paragraph->getContextList().size(), 4u);

    EXPECT_EQ(written(writer, QStringLiteral("g1 g2 next")),
              document(QString(), blackOnly,
                       pageSetup + QStringLiteral("{\\pard \\b \\ul {\\i }{g1}{g2}{}\\par}{\\pard next}")));
}

TEST(RTFWriter, formattingSettersReachTheOpenContext)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setPageBreak();
    writer.setAlignment(alignmentOf(1));
    writer.setBeforeSpace(0.25);
    writer.setAfterSpace(0.5);
    writer.setLineSpacing(1.5);
    writer.setLeftMargin(1);
    writer.setRightMargin(0.5);
    writer.setFirstIndent(-0.25);
    writer.setParagraphBackgroundColor(rgb(200, 200, 200));
    writer.setFontSize(14);
    writer.setStrikeThrough();
    writer.setPlain();
    writer.addTabStop(2);
    writer.setText(QStringLiteral("Title"));
    writer.startGroup();
    writer.setSuperscript(7);
    writer.setText(QStringLiteral("2"));
    writer.startGroup();
    writer.setSubscript(6);
    writer.setBackgroundColor(rgb(255, 255, 0));
    writer.setForegroundColor(rgb(0, 0, 255));
    writer.setForegroundColor(rgb(0, 128, 0));
    writer.setText(QStringLiteral("x"));
    writer.endGroup();

    EXPECT_TRUE(writer.getContext()->plain);
    EXPECT_EQ(written(writer, QStringLiteral("Title2x")),
              document(QString(),
                       QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;\\red200\\green200\\blue200;"
                                      "\\red255\\green255\\blue0;\\red0\\green128\\blue0;}"),
                       pageSetup
                           + QStringLiteral("{\\pard \\pagebb \\qc \\sb360 \\sa720 \\sl360 \\slmult1 \\li1440 "
                                            "\\ri720 \\fi-360 \\cbpat2 \\fs28 \\strike \\tx2880 Title"
                                            "{\\fs14 \\super 2}{\\fs12 \\cf4 \\chshdng0\\chcbpat3 \\cb3 \\sub x}}")));
}

TEST(RTFWriter, pageSetupInWholeTwips)
{
    RTFWriter writer;
    writer.setDocumentMargins(1, 1, 0.5, 0.75);
    writer.setPageSize(8.27, 11.69);
    EXPECT_EQ(writer.getDocumentAttributes().leftMargin, 1440);
    EXPECT_EQ(writer.getDocumentAttributes().rightMargin, 1440);
    EXPECT_EQ(writer.getDocumentAttributes().topMargin, 720);
    EXPECT_EQ(writer.getDocumentAttributes().bottomMargin, 1080);
    EXPECT_EQ(writer.getDocumentAttributes().pageWidth, 11908);
    EXPECT_EQ(writer.getDocumentAttributes().pageHeight, 16833);
    EXPECT_EQ(written(writer),
              document(QString(), blackOnly,
                       QStringLiteral("\\margl1440 \\margr1440 \\margt720 \\margb1080 \\paperw11908 \\paperh16833 ")));

    writer.setDocumentMargins(-0.25, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -1e20);
    writer.setPageSize(1e300, 0);
    EXPECT_EQ(written(writer), document(QString(), blackOnly,
                                        QStringLiteral("\\margl-360 \\margr0 \\margt2147483647 \\margb-2147483648 "
                                                       "\\paperw2147483647 \\paperh0 ")));
}

TEST(RTFWriter, fontTableDefaultFontIsZero)
{
    {
        RTFWriter writer;
        writer.setFont(QStringLiteral("Helvetica"));
        writer.newParagraph();
        writer.setFont(QStringLiteral("Helvetica"));
        writer.setText(QStringLiteral("x"));
        EXPECT_EQ(written(writer, QStringLiteral("x")), document(QStringLiteral("{\\f0\\fnil Helvetica;}"), blackOnly,
                                                                 pageSetup + QStringLiteral("{\\pard \\f0 x}")));
        EXPECT_EQ(writer.getFontNumber(QStringLiteral("Helvetica")), QStringLiteral("\\f0"));
    }
    {
        RTFWriter writer;
        writer.setFont(QStringLiteral("Helvetica"));
        writer.newParagraph();
        writer.setFont(QStringLiteral("Times"));
        writer.setText(QStringLiteral("x"));
        EXPECT_EQ(written(writer, QStringLiteral("x")),
                  document(QStringLiteral("{\\f0\\fnil Helvetica;}{\\f1\\fnil Times;}"), blackOnly,
                           pageSetup + QStringLiteral("{\\pard \\f1 x}")));
    }
    {
        RTFWriter writer;
        writer.newParagraph();
        writer.setFont(QStringLiteral("Times"));
        writer.setText(QStringLiteral("x"));
        EXPECT_EQ(written(writer, QStringLiteral("x")), document(QStringLiteral("{\\f0\\fnil Times;}"), blackOnly,
                                                                 pageSetup + QStringLiteral("{\\pard \\f0 x}")));
    }
}

TEST(RTFWriter, namesEscapedInFontTableAndStylesheet)
{
    RTFWriter writer;
    writer.setFont(QStringLiteral("Odd}Font"));
    auto style = std::make_shared<RTFParagraphStyle>(QStringLiteral("a{b}c\\d;e"));
    style->setFontName(QStringLiteral("Semi;Colon"));
    writer.addParagraphStyle(style);
    writer.newParagraph();
    writer.setParagraphStyle(QStringLiteral("a{b}c\\d;e"));
    writer.setText(QStringLiteral("body"));
    EXPECT_EQ(written(writer, QStringLiteral("body")),
              document(QStringLiteral("{\\f0\\fnil Odd\\'7dFont;}{\\f1\\fnil Semi\\'3bColon;}"), blackOnly,
                       QStringLiteral("{\\stylesheet {\\s0 \\f1 a\\'7bb\\'7dc\\'5cd\\'3be;}}") + pageSetup
                           + QStringLiteral("{\\pard \\s0 \\f1 body}")));
}

TEST(RTFWriter, colourTableOneEntryPerColour)
{
    RTFWriter writer;
    auto style = std::make_shared<RTFCharacterStyle>(QStringLiteral("Red"));
    style->setTextColor(rgb(255, 0, 0));
    writer.addCharacterStyle(style);
    auto shaded = std::make_shared<RTFParagraphStyle>(QStringLiteral("Shaded"));
    shaded->setBackgroundColor(rgb(0, 0, 255));
    shaded->setParagraphBackgroundColor(rgb(1, 1, 1)); // no entry: styles write no shading
    writer.addParagraphStyle(shaded);
    writer.setBackgroundColor(rgb(0, 255, 0)); // default context only
    writer.newParagraph();
    writer.setForegroundColor(rgb(255, 0, 0));
    writer.setCharacterStyle(QStringLiteral("Red"));
    writer.setText(QStringLiteral("red"));
    EXPECT_EQ(written(writer, QStringLiteral("red")),
              document(QString(),
                       QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green255\\blue0;"
                                      "\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"),
                       QStringLiteral("{\\stylesheet {\\s0 \\cb4 Shaded;}{\\*\\cs1 \\additive \\cf3 Red;}}") + pageSetup
                           + QStringLiteral("{\\pard \\cs1 \\cf3 \\cf3 red}")));
    EXPECT_EQ(writer.getColorNumber(rgb(0, 0, 0)), QStringLiteral("1"));
    EXPECT_THROW(writer.getColorNumber(rgb(9, 9, 9)), RTFMissingKeyError);
}

TEST(RTFWriter, stylesheetNumbersParagraphStylesFirst)
{
    RTFWriter writer;
    auto character = std::make_shared<RTFCharacterStyle>(QStringLiteral("Code"));
    character->setFontName(QStringLiteral("Courier"));
    character->setStyleNumber(41);
    writer.addCharacterStyle(character);
    auto heading = std::make_shared<RTFParagraphStyle>(QStringLiteral("Heading"));
    heading->setAlignment(2);
    heading->setBold(true);
    heading->setFontSize(16);
    writer.addParagraphStyle(heading);
    auto quote = std::make_shared<RTFParagraphStyle>(QStringLiteral("Quote"));
    quote->setItalic(true);
    quote->setLeftMargin(0.5);
    writer.addParagraphStyle(quote);
    auto duplicate = std::make_shared<RTFParagraphStyle>(QStringLiteral("Quote"));
    writer.addParagraphStyle(duplicate);

    writer.newParagraph();
    writer.setParagraphStyle(QStringLiteral("Heading"));
    writer.setText(QStringLiteral("Title"));
    writer.newParagraph();
    writer.setParagraphStyle(QStringLiteral("Quote"));
    writer.setText(QStringLiteral("Quoted "));
    writer.startGroup();
    writer.setCharacterStyle(QStringLiteral("Code"));
    writer.setText(QStringLiteral("code"));
    writer.endGroup();
    writer.newParagraph();
    writer.setParagraphStyle(QStringLiteral("Missing"));
    writer.setCharacterStyle(QStringLiteral("Missing"));
    writer.setText(QStringLiteral("plain"));

    EXPECT_EQ(written(writer, QStringLiteral("Title Quoted code plain")),
              document(QStringLiteral("{\\f0\\fnil Courier;}"), blackOnly,
                       QStringLiteral("{\\stylesheet {\\s0 \\qc \\fs32 \\b Heading;}{\\s1 \\li720 \\i Quote;}"
                                      "{\\s2 Quote;}{\\*\\cs3 \\additive \\f0 Code;}}")
                           + pageSetup
                           + QStringLiteral("{\\pard \\s0 \\qc \\fs32 \\b Title\\par}"
                                            "{\\pard \\s1 \\li720 \\i Quoted {\\cs3 \\f0 code}\\par}"
                                            "{\\pard plain}")));
    EXPECT_EQ(character->getStyleNumber(), 3);
    EXPECT_EQ(duplicate->getStyleNumber(), 2);
    EXPECT_EQ(writer.getParagraphStyle(QStringLiteral("Quote")), QStringLiteral("\\s1 \\li720 \\i "));
    EXPECT_EQ(writer.getCharacterStyle(QStringLiteral("Nothing")), QString());
}

TEST(RTFWriter, stylesheetCharacterStyleAlone)
{
    RTFWriter writer;
    auto style = std::make_shared<RTFCharacterStyle>(QStringLiteral("Emphasis"));
    style->setItalic(true);
    writer.addCharacterStyle(style);
    writer.addCharacterStyle(nullptr);
    EXPECT_EQ(written(writer),
              document(QString(), blackOnly,
                       QStringLiteral("{\\stylesheet {\\*\\cs0 \\additive \\i Emphasis;}}") + pageSetup));
}

TEST(RTFWriter, lookupsFailBeforeTheFirstDocument)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setFont(QStringLiteral("Times"));
    EXPECT_THROW(writer.getFontNumber(QStringLiteral("Times")), RTFMissingKeyError);
    EXPECT_THROW(writer.getColorNumber(rgb(0, 0, 0)), RTFMissingKeyError);
    written(writer);
    EXPECT_EQ(writer.getFontNumber(QStringLiteral("Times")), QStringLiteral("\\f0"));
    EXPECT_EQ(writer.getColorNumber(rgb(0, 0, 0)), QStringLiteral("1"));
}

TEST(RTFWriter, laterChangesAppearInTheNextDocument)
{
    RTFWriter writer;
    auto style = std::make_shared<RTFParagraphStyle>(QStringLiteral("S"));
    writer.addParagraphStyle(style);
    writer.newParagraph();
    auto paragraph = writer.getContext();
    writer.setText(QStringLiteral("x"));
    const QString first = written(writer, QStringLiteral("x"));
    style->setBold(true);
    paragraph->italic = true;
    const QString second = written(writer, QStringLiteral("x"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.contains(QStringLiteral("{\\s0 \\b S;}")));
    EXPECT_TRUE(second.endsWith(QStringLiteral("{\\pard \\i x}}")));
}
