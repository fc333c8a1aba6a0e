// Paragraph and group contexts of the RTF writer.
#include "rtf/writer/RTFContext.h"

#include "rtf/writer/RTFEncoding.h"
#include "rtf/writer/RTFMeasures.h"

#include <cmath>

namespace orvanel::rtf {
namespace {

// Thresholds test the stored value; NaN counts as 0 everywhere.
bool isPositive(double value) { return value > 0; }

// Margins and the first indent may be negative, so they use this test rather than isPositive. NaN
// is ruled out by hand because NaN != 0 is true, while in isPositive a NaN already fails the
// comparison.
bool isNonZero(double value) { return !std::isnan(value) && value != 0; }

} // namespace

// The switch in appendOwnRTF has no case for this starting value, so a fresh context writes no
// alignment word until one is copied or set.
RTFContext::RTFContext()
    : alignment(static_cast<RTFAlignment>(4))
{
}

// Each popped child is taken apart only when this vector holds its last reference (use_count 1).
// Its children then move to pending and its own list is emptied, so its destructor finds nothing
// to walk. A child still shared elsewhere keeps its whole subtree.
RTFContext::~RTFContext()
{
    // Release deep chains of groups one by one: the default recursive
    // destruction could exhaust the stack.
    std::vector<std::shared_ptr<RTFContext>> pending = std::move(contextList);
    // A moved-from vector is valid but unspecified; clearing it makes sure this context's list is
    // empty.
    contextList.clear();
    while (!pending.empty()) {
        std::shared_ptr<RTFContext> child = std::move(pending.back());
        pending.pop_back();
        if (child.use_count() == 1) {
            for (auto& grandchild : child->contextList)
                pending.push_back(std::move(grandchild));
            child->contextList.clear();
        }
    }
}

void RTFContext::addTabStop(double position) { tabstops.append(position); }

// The child is default-constructed and inherits nothing from this context; copyAttributes is the
// way to give it this context's settings. The pointer returned is also held in contextList.
std::shared_ptr<RTFContext> RTFContext::newSubcontext()
{
    auto child = std::make_shared<RTFContext>();
    contextList.push_back(child);
    return child;
}

// Copies the spacing, alignment, colour, font, style-name and flag fields. lineSpacing, the
// margins, firstIndent, scriptLevel, tab stops, text, pictData and the child groups are not
// copied.
void RTFContext::copyAttributes(const RTFContext& source)
{
    afterSpace = source.afterSpace;
    alignment = source.alignment;
    backgroundColor = source.backgroundColor;
    beforeSpace = source.beforeSpace;
    bold = source.bold;
    characterStyleName = source.characterStyleName;
    font = source.font;
    fontSize = source.fontSize;
    paragraphBackgroundColor = source.paragraphBackgroundColor;
    foregroundColor = source.foregroundColor;
    italic = source.italic;
    pageBreak = source.pageBreak;
    paragraphStyleName = source.paragraphStyleName;
    plain = source.plain;
    strikeThrough = source.strikeThrough;
    underline = source.underline;
    useBackgroundColor = source.useBackgroundColor;
    useForegroundColor = source.useForegroundColor;
    useParagraphBackgroundColor = source.useParagraphBackgroundColor;
}

// Returns 0 for a match and -1 otherwise, never a positive value. Two one-character ASCII texts
// match whenever either is a tab, whatever their attributes. For example, "\t" against "a" in
// another font gives 0. Otherwise the text itself is not compared, only the same field set
// copyAttributes copies.
int RTFContext::Operator_Compare(const RTFContext& other) const
{
    const auto isOneByte = [](const QString& s) { return s.size() == 1 && s[0].unicode() < 0x80; };
    const QChar tab(u'\t');
    if (isOneByte(text) && isOneByte(other.text) && (text[0] == tab || other.text[0] == tab))
        return 0;
    const bool same =
        afterSpace == other.afterSpace && alignment == other.alignment && backgroundColor == other.backgroundColor
        && beforeSpace == other.beforeSpace && bold == other.bold && characterStyleName == other.characterStyleName
        && font == other.font && fontSize == other.fontSize
        && paragraphBackgroundColor == other.paragraphBackgroundColor && foregroundColor == other.foregroundColor
        && italic == other.italic && pageBreak == other.pageBreak && paragraphStyleName == other.paragraphStyleName
        && plain == other.plain && strikeThrough == other.strikeThrough && underline == other.underline
        && useBackgroundColor == other.useBackgroundColor && useForegroundColor == other.useForegroundColor
        && useParagraphBackgroundColor == other.useParagraphBackgroundColor;
    return same ? 0 : -1;
}

// Replaces the font size as well as the level; appendOwnRTF then writes \fs from the new size and
// \sub because the level is below zero.
void RTFContext::setSubscript(qint64 size)
{
    scriptLevel = -1;
    fontSize = size;
}

void RTFContext::setSuperscript(qint64 size)
{
    scriptLevel = 1;
    fontSize = size;
}

// Visits this context and every group below it, to any depth, in creation
// order, without recursion.
template <typename Visit>
void RTFContext::visitAll(Visit visit) const
{
    std::vector<const RTFContext*> stack{this};
    while (!stack.empty()) {
        const RTFContext* context = stack.back();
        stack.pop_back();
        visit(*context);
        // Children are pushed in reverse so the first-created pops first. With children A and B, A
        // and all of A's groups are visited before B.
        for (auto child = context->contextList.rbegin(); child != context->contextList.rend(); ++child)
            stack.push_back(child->get());
    }
}

void RTFContext::findFontNames(RTFDictionary& fonts) const
{
    visitAll([&fonts](const RTFContext& context) {
        if (!context.font.isEmpty())
            fonts.setValue(context.font, QString());
    });
}

// A colour is added only when its use flag is set; the stored value is otherwise ignored.
void RTFContext::addOwnColors(RTFDictionary& colors) const
{
    if (useBackgroundColor)
        colors.setValue(RTFUtilities::colorToString(backgroundColor), QString());
    if (useForegroundColor)
        colors.setValue(RTFUtilities::colorToString(foregroundColor), QString());
    if (useParagraphBackgroundColor)
        colors.setValue(RTFUtilities::colorToString(paragraphBackgroundColor), QString());
}

void RTFContext::findColors(RTFDictionary& colors) const
{
    visitAll([&colors](const RTFContext& context) { context.addOwnColors(colors); });
}

// Writes paragraph words first, then character words, tab stops and last the content. Picture data
// takes the place of text when both are present.
void RTFContext::appendOwnRTF(QStringList& pieces, const RTFContextLookups& writer) const
{
    const QChar space(u' ');
    if (pageBreak)
        pieces << QStringLiteral("\\pagebb ");
    if (!paragraphStyleName.isEmpty())
        pieces << writer.getParagraphStyle(paragraphStyleName);
    if (!characterStyleName.isEmpty())
        pieces << writer.getCharacterStyle(characterStyleName);
    switch (static_cast<qint64>(alignment)) {
    case 0: pieces << QStringLiteral("\\ql "); break;
    case 1: pieces << QStringLiteral("\\qc "); break;
    case 2: pieces << QStringLiteral("\\qr "); break;
    case 3:
        // The program's reader takes "\qf" as justified.
        pieces << QStringLiteral("\\qf ");
        break;
    default: break;
    }
    // Spacing and line spacing are written only when above zero, but margins and the indent are
    // written whenever they are nonzero, negative included.
    if (isPositive(beforeSpace))
        pieces << QStringLiteral("\\sb") + twipsText(beforeSpace) + space;
    if (isPositive(afterSpace))
        pieces << QStringLiteral("\\sa") + twipsText(afterSpace) + space;
    if (isPositive(lineSpacing))
        pieces << QStringLiteral("\\sl") + lineSpacingText(lineSpacing) + QStringLiteral(" \\slmult1 ");
    if (isNonZero(leftMargin))
        pieces << QStringLiteral("\\li") + twipsText(leftMargin) + space;
    if (isNonZero(rightMargin))
        pieces << QStringLiteral("\\ri") + twipsText(rightMargin) + space;
    if (isNonZero(firstIndent))
        pieces << QStringLiteral("\\fi") + twipsText(firstIndent) + space;
    if (useParagraphBackgroundColor)
        pieces << QStringLiteral("\\cbpat") + writer.getColorNumber(paragraphBackgroundColor) + space;
    // The whole font word comes from getFontNumber, as in RTFCharacterStyle.
    if (!font.isEmpty())
        pieces << writer.getFontNumber(font) + space;
    if (fontSize > 0)
        pieces << QStringLiteral("\\fs") + QString::number(halfPoints(fontSize)) + space;
    if (bold)
        pieces << QStringLiteral("\\b ");
    if (italic)
        pieces << QStringLiteral("\\i ");
    if (underline)
        pieces << QStringLiteral("\\ul ");
    if (strikeThrough)
        pieces << QStringLiteral("\\strike ");
    if (useForegroundColor)
        pieces << QStringLiteral("\\cf") + writer.getColorNumber(foregroundColor) + space;
    if (useBackgroundColor) {
        // The same colour number is written twice: as character shading with \chshdng0 and
        // \chcbpat, and as \cb.
        pieces << QStringLiteral("\\chshdng0\\chcbpat") + writer.getColorNumber(backgroundColor)
                      + QStringLiteral(" \\cb") + writer.getColorNumber(backgroundColor) + space;
    }
    if (scriptLevel > 0)
        pieces << QStringLiteral("\\super ");
    else if (scriptLevel < 0)
        pieces << QStringLiteral("\\sub ");
    for (double stop : tabstops)
        pieces << QStringLiteral("\\tx") + twipsText(stop) + space;
    if (!pictData.isEmpty())
        pieces << pictData;
    else if (!text.isEmpty())
        pieces << text;
}

// This context's own words get no braces, while each group below gets a pair. A root with group A,
// which holds group B, gives: root words, "{", A words, "{", B words, "}", "}". The last pop
// empties the stack and adds no brace.
QString RTFContext::getRTF(const RTFContextLookups& writer) const
{
    QStringList pieces;
    appendOwnRTF(pieces, writer);
    // Depth-first through the groups, without recursion.
    struct Frame {
        const RTFContext* context;
        std::size_t next;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        const RTFContext* context = stack.back().context;
        const std::size_t index = stack.back().next;
        if (index < context->contextList.size()) {
            ++stack.back().next;
            const RTFContext* child = context->contextList[index].get();
            pieces << QStringLiteral("{");
            child->appendOwnRTF(pieces, writer);
            stack.push_back({child, 0});
        } else {
            stack.pop_back();
            if (!stack.empty())
                pieces << QStringLiteral("}");
        }
    }
    return pieces.join(QString());
}

// Writes flags only when set, then a fixed list of fields that always appears. Each line is
// indented two spaces and ends with a newline. Colours, margins, tab stops and groups are not
// listed.
QString RTFContext::dump() const
{
    QStringList lines;
    if (bold)
        lines << QStringLiteral("bold");
    if (italic)
        lines << QStringLiteral("italic");
    if (plain)
        lines << QStringLiteral("plain");
    if (strikeThrough)
        lines << QStringLiteral("strikethrough");
    if (underline)
        lines << QStringLiteral("underline");
    if (!pictData.isEmpty())
        lines << QStringLiteral("picture");
    lines << QStringLiteral("font = ") + font << QStringLiteral("font size = ") + QString::number(fontSize)
          << QStringLiteral("before space = ") + QString::number(beforeSpace)
          << QStringLiteral("after space = ") + QString::number(afterSpace)
          << QStringLiteral("alignment = ") + QString::number(static_cast<qint64>(alignment))
          << QStringLiteral("character style name = ") + characterStyleName
          << QStringLiteral("paragraph style name = ") + paragraphStyleName << QStringLiteral("text = ") + text;
    QString result;
    for (const QString& line : lines)
        result += QStringLiteral("  ") + line + QLatin1Char('\n');
    return result;
}

} // namespace orvanel::rtf
