// The RTF writer: building a document and writing it out.
#include "rtf/writer/RTFWriter.h"

#include "rtf/writer/RTFEncoding.h"
#include "rtf/writer/RTFMeasures.h"

namespace orvanel::rtf {

namespace {

// A named style where the text uses it: its control word and number, then
// what it sets; empty when no style has that name.
template <typename Style>
QString styleReference(const std::vector<std::shared_ptr<Style>>& styles, const QString& styleName, const QString& word,
                       const RTFStyleLookups& writer)
{
    // Linear search: the first style with this name wins, so a later style with the same name is
    // never referenced. The number is whatever the style holds. Inside getRTF, writeStylesheet has
    // already renumbered the styles before the content asks. For example, the result is "\s1 "
    // followed by that style's attribute words.
    for (const auto& style : styles) {
        if (style->getStyleName() == styleName)
            return word + QString::number(style->getStyleNumber()) + QLatin1Char(' ') + style->getAttributes(writer);
    }
    return QString();
}

} // namespace

// The first context is the default context. It is never put into contextList, so its text is never
// written. Its font becomes \f0 and its fonts and colours still join the tables. Setters called
// before the first newParagraph go to it.
RTFWriter::RTFWriter()
    : currentContext(std::make_shared<RTFContext>())
{
    defaultContext = currentContext;
}

// A null style is ignored. The order of adding decides the numbers writeStylesheet gives later.
void RTFWriter::addCharacterStyle(std::shared_ptr<RTFCharacterStyle> style)
{
    if (style)
        characterStyles.push_back(std::move(style));
}

void RTFWriter::addParagraphStyle(std::shared_ptr<RTFParagraphStyle> style)
{
    if (style)
        paragraphStyles.push_back(std::move(style));
}

void RTFWriter::addTabStop(double position) { getContext()->addTabStop(position); }

// The new paragraph goes to the end of contextList and becomes current. Any open group is dropped,
// so the next setters reach the paragraph itself.
void RTFWriter::newParagraph()
{
    currentContext = std::make_shared<RTFContext>();
    contextList.push_back(currentContext);
    subcontext.reset();
}

// The group is made on the paragraph, not on the open group. A second startGroup without endGroup
// therefore starts a sibling, not a nested group.
void RTFWriter::startGroup() { subcontext = currentContext->newSubcontext(); }

// The group stays in its paragraph's list; only the setters' target goes back to the paragraph.
void RTFWriter::endGroup() { subcontext.reset(); }

// Every setter writes to what this returns: the open group if there is one, else the current
// paragraph.
std::shared_ptr<RTFContext> RTFWriter::getContext() const { return subcontext ? subcontext : currentContext; }

// Margins are turned into saturated whole twips at once; writePreliminaries writes the stored
// numbers.
void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom)
{
    docAttributes.leftMargin = measureTWIPS(left);
    docAttributes.rightMargin = measureTWIPS(right);
    docAttributes.topMargin = measureTWIPS(top);
    docAttributes.bottomMargin = measureTWIPS(bottom);
}

void RTFWriter::setPageSize(double width, double height)
{
    docAttributes.pageWidth = measureTWIPS(width);
    docAttributes.pageHeight = measureTWIPS(height);
}

void RTFWriter::setAfterSpace(double inches) { getContext()->afterSpace = inches; }
void RTFWriter::setAlignment(RTFAlignment alignment) { getContext()->alignment = alignment; }

// The colour setters also raise the use flag, because a context's colour counts only while that
// flag is set.
void RTFWriter::setBackgroundColor(const Color& color)
{
    auto context = getContext();
    context->backgroundColor = color;
    context->useBackgroundColor = true;
}

void RTFWriter::setBeforeSpace(double inches) { getContext()->beforeSpace = inches; }
// These flag setters only turn attributes on; nothing in the writer turns them off again.
void RTFWriter::setBold() { getContext()->bold = true; }
void RTFWriter::setCharacterStyle(const QString& styleName) { getContext()->characterStyleName = styleName; }
void RTFWriter::setFirstIndent(double inches) { getContext()->firstIndent = inches; }
void RTFWriter::setFont(const QString& fontName) { getContext()->font = fontName; }
void RTFWriter::setFontSize(qint64 points) { getContext()->fontSize = points; }

void RTFWriter::setForegroundColor(const Color& color)
{
    auto context = getContext();
    context->foregroundColor = color;
    context->useForegroundColor = true;
}

void RTFWriter::setItalic() { getContext()->italic = true; }
void RTFWriter::setLeftMargin(double inches) { getContext()->leftMargin = inches; }
void RTFWriter::setLineSpacing(double multiple) { getContext()->lineSpacing = multiple; }
void RTFWriter::setPageBreak() { getContext()->pageBreak = true; }

void RTFWriter::setParagraphBackgroundColor(const Color& color)
{
    auto context = getContext();
    context->paragraphBackgroundColor = color;
    context->useParagraphBackgroundColor = true;
}

void RTFWriter::setParagraphStyle(const QString& styleName) { getContext()->paragraphStyleName = styleName; }
void RTFWriter::setPicture(const QString& rtfPicture) { getContext()->pictData = rtfPicture; }
void RTFWriter::setPlain() { getContext()->plain = true; }
void RTFWriter::setRightMargin(double inches) { getContext()->rightMargin = inches; }
void RTFWriter::setStrikeThrough() { getContext()->strikeThrough = true; }
void RTFWriter::setSubscript(qint64 points) { getContext()->setSubscript(points); }
void RTFWriter::setSuperscript(qint64 points) { getContext()->setSuperscript(points); }
// The text is escaped when it is set, so the context holds RTF-ready text. A later call replaces
// it.
void RTFWriter::setText(const QString& text) { getContext()->text = escapeRTFText(text); }
void RTFWriter::setUnderline() { getContext()->underline = true; }

QString RTFWriter::getCharacterStyle(const QString& styleName) const
{
    return styleReference(characterStyles, styleName, QStringLiteral("\\cs"), *this);
}

// The colour's key is looked up in colorList, which holds entry numbers only after
// writeColorTable. Before that the value is empty text. A colour that findColors never gathered
// throws RTFMissingKeyError.
QString RTFWriter::getColorNumber(const Color& color) const
{
    return colorList.value(RTFUtilities::colorToString(color));
}

// The default font answers "\f0" without a table lookup. Any other name reads the "\fN" that
// writeFontTable stored, and a name no context or style used throws RTFMissingKeyError.
QString RTFWriter::getFontNumber(const QString& fontName) const
{
    if (!defaultContext->font.isEmpty() && fontName == defaultContext->font)
        return QStringLiteral("\\f0");
    return fontList.value(fontName);
}

QString RTFWriter::getParagraphStyle(const QString& styleName) const
{
    return styleReference(paragraphStyles, styleName, QStringLiteral("\\s"), *this);
}

// The order is required. Fonts and colours are gathered first, then written and numbered. Only
// after that do the stylesheet and content ask for their numbers. rtfData is cleared and the
// tables are rebuilt each time, so getRTF can be called repeatedly and sees the current contexts.
QString RTFWriter::getRTF()
{
    rtfData.clear();
    findFontNames();
    findColors();
    writeProlog();
    writeFontTable();
    writeColorTable();
    writeStylesheet();
    writeInfogroup();
    writePreliminaries();
    writeContent();
    rtfData << QStringLiteral("}");
    return rtfData.join(QString());
}

void RTFWriter::findFontNames()
{
    // Clearing first keeps fonts from an earlier getRTF out of the table.
    fontList.removeAll();
    defaultContext->findFontNames(fontList);
    for (const auto& context : contextList)
        context->findFontNames(fontList);
    for (const auto& style : characterStyles) {
        if (!style->getFontName().isEmpty())
            fontList.setValue(style->getFontName(), QString());
    }
    for (const auto& style : paragraphStyles) {
        if (!style->getFontName().isEmpty())
            fontList.setValue(style->getFontName(), QString());
    }
    // The default font is always font 0, never an entry of its own.
    if (!defaultContext->font.isEmpty())
        fontList.remove(defaultContext->font);
}

void RTFWriter::findColors()
{
    colorList.removeAll();
    // This key is added first, so it always gets colour entry 1, whatever the contexts use.
    colorList.setValue(QStringLiteral("0 0 0"), QString());
    defaultContext->findColors(colorList);
    for (const auto& context : contextList)
        context->findColors(colorList);
    for (const auto& style : characterStyles)
        style->findColors(colorList);
    for (const auto& style : paragraphStyles)
        style->findColors(colorList);
}

// "\deff0" makes font 0 the document default, matching getFontNumber's "\f0" for the default
// context's font.
void RTFWriter::writeProlog() { rtfData << QStringLiteral("{\\rtf1 \\ansi \\deff0 "); }

void RTFWriter::writeFontTable()
{
    rtfData << QStringLiteral("{\\fonttbl ");
    qint64 counter = 0;
    // With a default font it takes \f0 and the listed fonts start at 1; without one, the first
    // listed font is \f0. For example, default "Arial" plus "Courier" gives \f0 Arial and \f1
    // Courier.
    if (!defaultContext->font.isEmpty()) {
        rtfData << QStringLiteral("{\\f0\\fnil ") + escapeRTFName(defaultContext->font) + QStringLiteral(";}");
        counter = 1;
    }
    const QStringList keys = fontList.keys();
    for (const QString& key : keys) {
        const QString number = QString::number(counter);
        rtfData << QStringLiteral("{\\f") + number + QStringLiteral("\\fnil ") + escapeRTFName(key)
                       + QStringLiteral(";}");
        // setValue on an existing key keeps its place. Iterating a copy of the keys is therefore
        // unaffected, and the stored "\fN" becomes what getFontNumber returns.
        fontList.setValue(key, QStringLiteral("\\f") + number);
        ++counter;
    }
    rtfData << QStringLiteral("}");
}

void RTFWriter::writeColorTable()
{
    // The empty entry before the first ";" is colour 0, so the listed colours are numbered from 1.
    rtfData << QStringLiteral("{\\colortbl ;");
    qint64 counter = 1;
    const QStringList keys = colorList.keys();
    for (const QString& key : keys) {
        // The key is split into red, green and blue. A missing field gives empty text through
        // value().
        const QStringList fields = key.split(QLatin1Char(' '));
        rtfData << QStringLiteral("\\red") + fields.value(0) + QStringLiteral("\\green") + fields.value(1)
                       + QStringLiteral("\\blue") + fields.value(2) + QStringLiteral(";");
        colorList.setValue(key, QString::number(counter));
        ++counter;
    }
    rtfData << QStringLiteral("}");
}

void RTFWriter::writeStylesheet()
{
    // With no styles at all, no stylesheet group is written.
    if (paragraphStyles.empty() && characterStyles.empty())
        return;
    rtfData << QStringLiteral("{\\stylesheet ");
    // A single sequence numbers paragraph styles first, then character styles, replacing numbers
    // the styles held before. For example, two paragraph styles and one character style get s0, s1
    // and cs2.
    qint64 number = 0;
    for (const auto& style : paragraphStyles) {
        style->setStyleNumber(number++);
        writeParagraphStyle(*style);
    }
    for (const auto& style : characterStyles) {
        style->setStyleNumber(number++);
        writeCharacterStyle(*style);
    }
    rtfData << QStringLiteral("}");
}

void RTFWriter::writeParagraphStyle(const RTFParagraphStyle& style)
{
    rtfData << QStringLiteral("{\\s") + QString::number(style.getStyleNumber()) + QLatin1Char(' ');
    rtfData << style.getAttributes(*this);
    rtfData << escapeRTFName(style.getStyleName());
    rtfData << QStringLiteral(";}");
}

void RTFWriter::writeCharacterStyle(const RTFCharacterStyle& style)
{
    // The "\*" prefix lets readers that do not know \cs skip the whole entry.
    rtfData << QStringLiteral("{\\*\\cs") + QString::number(style.getStyleNumber()) + QLatin1Char(' ');
    rtfData << QStringLiteral("\\additive ");
    rtfData << style.getAttributes(*this);
    rtfData << escapeRTFName(style.getStyleName());
    rtfData << QStringLiteral(";}");
}

void RTFWriter::writeInfogroup()
{
    // The document carries no information group.
}

void RTFWriter::writePreliminaries()
{
    // Each word carries its value in twips and ends with a space delimiter.
    const auto word = [this](const char* name, qint64 value) {
        rtfData << QLatin1String(name) + QString::number(value) + QLatin1Char(' ');
    };
    word("\\margl", docAttributes.leftMargin);
    word("\\margr", docAttributes.rightMargin);
    word("\\margt", docAttributes.topMargin);
    word("\\margb", docAttributes.bottomMargin);
    word("\\paperw", docAttributes.pageWidth);
    word("\\paperh", docAttributes.pageHeight);
}

void RTFWriter::writeContent()
{
    // Each paragraph is its own group starting with "\pard", which resets paragraph formatting.
    // Every paragraph but the last ends with "\par", so no empty paragraph follows the last one.
    // An empty contextList writes no content.
    for (std::size_t i = 0; i < contextList.size(); ++i) {
        rtfData << QStringLiteral("{\\pard ");
        rtfData << contextList[i]->getRTF(*this);
        rtfData << (i + 1 == contextList.size() ? QStringLiteral("}") : QStringLiteral("\\par}"));
    }
}

} // namespace orvanel::rtf
