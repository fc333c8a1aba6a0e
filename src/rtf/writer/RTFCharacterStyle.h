// A character style of an RTF stylesheet: font, size, bold, italic, underline,
// strike-through, script level and colours, each with a flag that says whether
// a value was ever given, so a style can say "bold", "not bold" or nothing.
#pragma once

#include "rtf/reader/RTFStyleAttributes.h"
#include "rtf/reader/RTFUtilities.h"
#include "rtf/writer/RTFDictionary.h"
#include "rtf/writer/RTFStyleLookups.h"

#include <QString>

namespace orvanel::rtf {

class RTFCharacterStyle {
public:
    // Takes the reader's character state: every character attribute becomes
    // defined except the colours, which follow the state's two use flags.
    explicit RTFCharacterStyle(const RTFStyleAttributes& attributes);
    // A style with this name and nothing defined.
    explicit RTFCharacterStyle(const QString& name);
    virtual ~RTFCharacterStyle() = default;

    // Adds the colour keys of the defined background and text colours.
    virtual void findColors(RTFDictionary& colors) const;
    // The style's RTF formatting words, each ending with a space.
    virtual QString getAttributes(const RTFStyleLookups& writer) const;

    Color getBackgroundColor() const { return backgroundColor; }
    bool getBold() const { return bold; }
    QString getFontName() const { return fontName; }
    qint64 getFontSize() const { return fontSize; }
    bool getItalic() const { return italic; }
    qint64 getScriptLevel() const { return scriptLevel; }
    bool getStrikeThrough() const { return strikeThrough; }
    QString getStyleName() const { return styleName; }
    qint64 getStyleNumber() const { return styleNumber; }
    Color getTextColor() const { return textColor; }
    bool getUnderline() const { return underline; }

    bool isBackgroundColorDefined() const { return backgroundColorDefined; }
    bool isBoldDefined() const { return boldDefined; }
    bool isFontNameDefined() const { return fontNameDefined; }
    bool isFontSizeDefined() const { return fontSizeDefined; }
    bool isItalicDefined() const { return italicDefined; }
    bool isScriptLevelDefined() const { return scriptLevelDefined; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined; }
    bool isTextColorDefined() const { return textColorDefined; }
    bool isUnderlineDefined() const { return underlineDefined; }

    void setBackgroundColor(const Color& value);
    void setBold(bool value);
    void setFontName(const QString& value);
    void setFontSize(qint64 value);
    void setItalic(bool value);
    void setScriptLevel(qint64 value);
    void setStrikeThrough(bool value);
    // The writer renumbers its styles each time it writes its stylesheet.
    void setStyleNumber(qint64 value) { styleNumber = value; }
    void setTextColor(const Color& value);
    void setUnderline(bool value);

protected:
    // The character words alone; a paragraph style appends them to its own.
    QString characterAttributes(const RTFStyleLookups& writer) const;

private:
    RTFCharacterStyle() = default;

    Color backgroundColor{};
    bool backgroundColorDefined = false;
    bool bold = false;
    bool boldDefined = false;
    QString fontName;
    bool fontNameDefined = false;
    qint64 fontSize = 0;
    bool fontSizeDefined = false;
    bool italic = false;
    bool italicDefined = false;
    qint64 scriptLevel = 0;
    bool scriptLevelDefined = false;
    bool strikeThrough = false;
    bool strikeThroughDefined = false;
    QString styleName;
    qint64 styleNumber = 0;
    Color textColor{};
    bool textColorDefined = false;
    bool underline = false;
    bool underlineDefined = false;
};

} // namespace orvanel::rtf
