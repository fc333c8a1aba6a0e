// The HTML export of style runs.
#include "documents/HtmlExport.h"

#include <gtest/gtest.h>

using namespace orvanel::documents;

namespace {

// Builds a run in 10-point Helvetica with colour 0x102030, leaving bold, italic and underline at
// their defaults; the plain "x" case shows those defaults add no tags.
StyleRun plain(const QString& text)
{
    StyleRun run;
    run.text = text;
    run.font = QStringLiteral("Helvetica");
    run.size = 10.0f;
    run.colour = 0x102030;
    return run;
}

// The three nested spans convertRun puts around a run made by plain(): the colour, then the font
// at 1.33 times the size (10 gives 13.3px), then the font at the size itself.
QString wrapped(const QString& inner)
{
    return QStringLiteral("<span style=\"color:00102030;\"><span style=\"font: 13.3px Helvetica;\">"
                          "<span style=\"font: 10px Helvetica;\">")
           + inner + QStringLiteral("</span></span></span>");
}

} // namespace

TEST(Convertrtftoprint, noRunsGiveAnEmptyBody)
{
    // With no runs, the body holds only its two line feeds, and the head still declares UTF-8.
    EXPECT_EQ(Convertrtftoprint({}),
              QStringLiteral("<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'></head>\n"
                             "<body>\n\n</body>\n</html>\n"));
}

TEST(Convertrtftoprint, runGetsTagsAndThreeSpans)
{
    StyleRun run = plain(QStringLiteral("word"));
    // Underline ends up outermost and bold innermost, and all three tags sit inside the spans.
    run.bold = run.italic = run.underline = true;
    EXPECT_EQ(convertRun(run), wrapped(QStringLiteral("<u><i><b>word</b></i></u>")));
    EXPECT_EQ(convertRun(plain(QStringLiteral("x"))), wrapped(QStringLiteral("x")));
}

TEST(Convertrtftoprint, lineEnds)
{
    struct Case {
        const char* text;
        const char* html;
    };
    // Two like line ends in a row make a paragraph and a lone one makes a break, so three line
    // feeds give a paragraph and then a break; CR followed by LF gives two breaks, not a
    // paragraph.
    const Case cases[] = {
        {"a\n\n\nb", "a<p><br />b"},
        {"a\r\nb", "a<br /><br />b"},
        {"a\r\rb\rc", "a<p>b<br />c"},
        {"a\n\nb\nc", "a<p>b<br />c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertRun(plain(QString::fromUtf8(c.text))), wrapped(QString::fromUtf8(c.html))) << c.text;

    StyleRun bold = plain(QStringLiteral("a\nb"));
    bold.bold = true;
    EXPECT_EQ(convertRun(bold), wrapped(QStringLiteral("<b>a<br />b</b>")));

    // A line end at the end of one run and at the start of the next stay two breaks.
    const QString document = Convertrtftoprint({plain(QStringLiteral("a\n")), plain(QStringLiteral("\nb"))});
    // Each run is converted on its own, so its line end stays a break inside its own spans and
    // never joins the next run's into a paragraph.
    EXPECT_TRUE(document.contains(wrapped(QStringLiteral("a<br />")) + wrapped(QStringLiteral("<br />b"))));
    EXPECT_FALSE(document.contains(QStringLiteral("<p>")));
}

TEST(Convertrtftoprint, textAndFontNamesAreEscaped)
{
    StyleRun run = plain(QStringLiteral("<script>alert('x')</script> & \"q\""));
    // In the text only <, > and & become entities; quotes are kept as they are.
    EXPECT_EQ(convertRun(run), wrapped(QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt; &amp; \"q\"")));

    run = plain(QStringLiteral("t"));
    // In a font name, quotes also become entities and semicolons are dropped, so the name cannot
    // close the style attribute or start a second declaration.
    run.font = QStringLiteral("Evil\"><img src=x onerror=alert(1)>; color: red");
    const QString html = convertRun(run);
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_EQ(html.count(QStringLiteral("<span")), 3);
    EXPECT_EQ(html.count(QLatin1Char('<')), 6) << "only the three spans and their ends are markup";
    EXPECT_TRUE(
        html.contains(QStringLiteral("font: 10px Evil&quot;&gt;&lt;img src=x onerror=alert(1)&gt; color: red;\">")))
        << html.toStdString();
}

TEST(Convertrtftoprint, sizesAndColour)
{
    StyleRun run = plain(QStringLiteral("t"));
    run.size = 12.5f;
    run.colour = 0xFF0080;
    const QString html = convertRun(run);
    // The colour is written as eight uppercase hex digits, zero-padded; a size of 12.5 gives
    // 16.625px in the outer span (12.5 times 1.33).
    EXPECT_TRUE(html.startsWith(QStringLiteral("<span style=\"color:00FF0080;\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("font: 12.5px Helvetica;")));
    EXPECT_TRUE(html.contains(QStringLiteral("font: 16.625px Helvetica;")));
}
