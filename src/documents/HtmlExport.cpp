/*
 * Turns a list of style runs into an HTML page. Each run's text is escaped first, then wrapped in
 * b, i and u tags as its flags ask, and its line ends become paragraph and line breaks. The result
 * is then nested in two font spans and a colour span. Convertrtftoprint joins the converted runs
 * in order inside a fixed head and body.
 */
#include "documents/HtmlExport.h"

namespace orvanel::documents {

namespace {

// Only &, < and > are escaped: the result is element content, never an attribute value, so quotes
// can stay as they are.
QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// A value inside style="...": HTML-escaped, and without the characters that
// would end the CSS declaration or the attribute.
QString escapeStyleValue(const QString& value)
{
    // Dropped characters simply vanish: a family of "Times; x" comes out as "Times x".
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case ';':
        case '{':
        case '}':
        case '\\':
        case '\r':
        case '\n': break;
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString fontSpan(const QString& size, const QString& font, const QString& inner)
{
    // size goes in unescaped, so callers pass only number text; only the family passes through
    // escapeStyleValue.
    return QStringLiteral("<span style=\"font: ") + size + QStringLiteral("px ") + escapeStyleValue(font)
           + QStringLiteral(";\">") + inner + QStringLiteral("</span>");
}

} // namespace

QString colourDigits(std::uint32_t colour)
{
    // The mask keeps the low 24 bits and the width pads to eight digits, so 0x12345678 gives
    // 00345678 and 0xFF gives 000000FF.
    return QStringLiteral("%1").arg(colour & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

QString convertRun(const StyleRun& run)
{
    // The text is escaped before the tags are added, so the tags themselves stay markup.
    QString t = escapeText(run.text);
    if (run.bold)
        t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
    if (run.italic)
        t = QStringLiteral("<i>") + t + QStringLiteral("</i>");
    if (run.underline)
        t = QStringLiteral("<u>") + t + QStringLiteral("</u>");
    // Double line ends are replaced before single ones, so a blank line becomes one p rather than
    // two br tags: "a\r\rb" becomes "a<p>b".
    t.replace(QStringLiteral("\r\r"), QStringLiteral("<p>"));
    t.replace(QStringLiteral("\r"), QStringLiteral("<br />"));
    t.replace(QStringLiteral("\n\n"), QStringLiteral("<p>"));
    t.replace(QStringLiteral("\n"), QStringLiteral("<br />"));
    t = fontSpan(QString::number(run.size), run.font, t);
    // The outer span carries the size times 1.33, so a 12-point run gets a 12px span inside a
    // 15.96px one.
    t = fontSpan(QString::number(double(run.size) * 1.33), run.font, t);
    return QStringLiteral("<span style=\"color:") + colourDigits(run.colour) + QStringLiteral(";\">") + t
           + QStringLiteral("</span>");
}

QString Convertrtftoprint(const QList<StyleRun>& runs)
{
    QString body;
    // An empty list gives the head and an empty body.
    for (const StyleRun& run : runs)
        body += convertRun(run);
    return QStringLiteral("<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'></head>\n"
                          "<body>\n")
           + body + QStringLiteral("\n</body>\n</html>\n");
}

} // namespace orvanel::documents
