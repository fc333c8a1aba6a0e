// The reader's character state: what \b, \i, \f, \fs, \cf and friends set.
#pragma once

#include "rtf/reader/RTFFont.h"
#include "rtf/reader/RTFUtilities.h"

namespace orvanel::rtf {

class RTFStyleAttributes {
public:
    Color backgroundColor;       // \cb; meaningful while useBackgroundColor
    bool bold = false;           // \b
    qint64 characterStyle = 0;   // \cs
    RTFFontPtr font;             // \f: a font-table entry or a font of this state alone
    qint64 fontSize = 0;         // whole points; 0 means none given
    bool italic = false;         // \i
    qint64 scriptLevel = 0;      // 1 superscript, -1 subscript, 0 normal
    bool strikeThrough = false;  // \strike
    Color textColor;             // \cf; meaningful while useForegroundColor
    bool underline = false;      // \ul
    qint64 unicodeSkipCount = 1; // \uc: fallback characters after \u
    bool useBackgroundColor = false;
    bool useForegroundColor = false;

    // A state with its own new font; a copy of source when one is given.
    explicit RTFStyleAttributes(const RTFStyleAttributes* source = nullptr);
    // Copies never share a font object.
    RTFStyleAttributes(const RTFStyleAttributes& other);
    RTFStyleAttributes& operator=(const RTFStyleAttributes& other);

    // \plain: everything but unicodeSkipCount back to plain text, with a new
    // empty font; a font-table entry held before is left intact.
    void reset();
    // Copies every field of source; the font is cloned.
    void setStyle(const RTFStyleAttributes& source);
};

using RTFStyleAttributesPtr = std::shared_ptr<RTFStyleAttributes>;

} // namespace orvanel::rtf
