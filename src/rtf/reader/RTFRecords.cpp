// Copying and resetting the reader's character and paragraph states.
#include "rtf/reader/RTFParagraphAttributes.h"
#include "rtf/reader/RTFStyleAttributes.h"

namespace orvanel::rtf {

// The member initializer gives every state a font of its own first; with a source, setStyle swaps
// it for a clone of the source's font, so no state is left pointing at another's font.
RTFStyleAttributes::RTFStyleAttributes(const RTFStyleAttributes* source)
    : font(std::make_shared<RTFFont>())
{
    if (source)
        setStyle(*source);
}

RTFStyleAttributes::RTFStyleAttributes(const RTFStyleAttributes& other)
    : RTFStyleAttributes(&other)
{
}

RTFStyleAttributes& RTFStyleAttributes::operator=(const RTFStyleAttributes& other)
{
    // Assigning a state to itself skips setStyle and keeps the font object it already holds,
    // rather than replacing it with a clone of itself.
    if (this != &other)
        setStyle(other);
    return *this;
}

void RTFStyleAttributes::reset()
{
    backgroundColor = Color::white();
    textColor = Color::black();
    bold = italic = underline = strikeThrough = false;
    useBackgroundColor = useForegroundColor = false;
    characterStyle = 0;
    fontSize = 0;
    scriptLevel = 0;
    // The pointer is replaced, not the font it held cleared, so whatever else points at the old
    // font keeps its values.
    font = std::make_shared<RTFFont>();
}

void RTFStyleAttributes::setStyle(const RTFStyleAttributes& source)
{
    backgroundColor = source.backgroundColor;
    bold = source.bold;
    characterStyle = source.characterStyle;
    // A source with a null font still leaves this state with a non-null, empty font.
    font = source.font ? source.font->clone() : std::make_shared<RTFFont>();
    fontSize = source.fontSize;
    italic = source.italic;
    scriptLevel = source.scriptLevel;
    strikeThrough = source.strikeThrough;
    textColor = source.textColor;
    underline = source.underline;
    unicodeSkipCount = source.unicodeSkipCount;
    useBackgroundColor = source.useBackgroundColor;
    useForegroundColor = source.useForegroundColor;
}

void RTFParagraphAttributes::reset()
{
    afterspace = beforeSpace = firstIndent = leftMargin = lineSpacing = rightMargin = 0;
    alignment = RTFAlignment::None;
    backgroundColor = Color::white();
    pageBreak = false;
    tabStops.clear();
}

} // namespace orvanel::rtf
