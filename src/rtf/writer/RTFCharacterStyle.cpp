// Character style objects: attributes, defined flags and their RTF words.
#include "rtf/writer/RTFCharacterStyle.h"

#include "rtf/writer/RTFEncoding.h"

namespace orvanel::rtf {

// Uses the setters, so each attribute set here is also marked defined. That holds even when the
// value is false or zero, which lets the style say "not bold" rather than nothing.
RTFCharacterStyle::RTFCharacterStyle(const RTFStyleAttributes& attributes)
{
    if (attributes.useBackgroundColor)
        setBackgroundColor(attributes.backgroundColor);
    setBold(attributes.bold);
    // A state without a font gives an empty name that is still marked defined; characterAttributes
    // writes no font word for it.
    setFontName(attributes.font ? attributes.font->font : QString());
    setFontSize(attributes.fontSize);
    setItalic(attributes.italic);
    setScriptLevel(attributes.scriptLevel);
    setStrikeThrough(attributes.strikeThrough);
    if (attributes.useForegroundColor)
        setTextColor(attributes.textColor);
    setUnderline(attributes.underline);
}

RTFCharacterStyle::RTFCharacterStyle(const QString& name)
    : styleName(name)
{
}

// Uses the dictionary as a set of colour texts: each key is colorToString of a defined colour, and
// its value is left empty.
void RTFCharacterStyle::findColors(RTFDictionary& colors) const
{
    if (backgroundColorDefined)
        colors.setValue(RTFUtilities::colorToString(backgroundColor), QString());
    if (textColorDefined)
        colors.setValue(RTFUtilities::colorToString(textColor), QString());
}

QString RTFCharacterStyle::getAttributes(const RTFStyleLookups& writer) const { return characterAttributes(writer); }

// Font, size, bold, italic, underline and strike-through are written from their values, not their
// defined flags. A style defined as not bold writes nothing, just as an undefined one does. Only
// the two colours go by their defined flags.
QString RTFCharacterStyle::characterAttributes(const RTFStyleLookups& writer) const
{
    QStringList pieces;
    // No "\f" is added here; the font word comes whole from the writer's getFontNumber.
    if (!getFontName().isEmpty())
        pieces << writer.getFontNumber(getFontName()) + QLatin1Char(' ');
    // The size goes out through halfPoints as \fs; a size of zero or below writes no size word.
    if (getFontSize() > 0)
        pieces << QStringLiteral("\\fs") + QString::number(halfPoints(getFontSize())) + QLatin1Char(' ');
    if (getBold())
        pieces << QStringLiteral("\\b ");
    if (getItalic())
        pieces << QStringLiteral("\\i ");
    if (getUnderline())
        pieces << QStringLiteral("\\ul ");
    if (getStrikeThrough())
        pieces << QStringLiteral("\\strike ");
    if (isTextColorDefined())
        pieces << QStringLiteral("\\cf") + writer.getColorNumber(getTextColor()) + QLatin1Char(' ');
    if (isBackgroundColorDefined())
        pieces << QStringLiteral("\\cb") + writer.getColorNumber(getBackgroundColor()) + QLatin1Char(' ');
    // Pieces are joined with no separator, since each one ends with its own space.
    return pieces.join(QString());
}

// Each setter also marks its attribute defined, and no method clears a defined flag, so once a
// value is given it stays defined.
void RTFCharacterStyle::setBackgroundColor(const Color& value)
{
    backgroundColor = value;
    backgroundColorDefined = true;
}

void RTFCharacterStyle::setBold(bool value)
{
    bold = value;
    boldDefined = true;
}

void RTFCharacterStyle::setFontName(const QString& value)
{
    fontName = value;
    fontNameDefined = true;
}

void RTFCharacterStyle::setFontSize(qint64 value)
{
    fontSize = value;
    fontSizeDefined = true;
}

void RTFCharacterStyle::setItalic(bool value)
{
    italic = value;
    italicDefined = true;
}

void RTFCharacterStyle::setScriptLevel(qint64 value)
{
    scriptLevel = value;
    scriptLevelDefined = true;
}

void RTFCharacterStyle::setStrikeThrough(bool value)
{
    strikeThrough = value;
    strikeThroughDefined = true;
}

void RTFCharacterStyle::setTextColor(const Color& value)
{
    textColor = value;
    textColorDefined = true;
}

void RTFCharacterStyle::setUnderline(bool value)
{
    underline = value;
    underlineDefined = true;
}

} // namespace orvanel::rtf
