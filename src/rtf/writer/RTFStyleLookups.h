// What style objects and paragraph contexts ask of the document they are
// written into: the numbers that its font, colour and style tables gave.
// RTFWriter answers them; tests may answer them with fixed numbers.
#pragma once

#include "rtf/reader/RTFUtilities.h"

#include <QString>

namespace orvanel::rtf {

class RTFStyleLookups {
public:
    virtual ~RTFStyleLookups() = default;
    // "\f" and the font's number, without a delimiter ("\f0" for the default font).
    virtual QString getFontNumber(const QString& fontName) const = 0;
    // The colour's entry number in the colour table, as decimal text.
    virtual QString getColorNumber(const Color& color) const = 0;
};

class RTFContextLookups : public RTFStyleLookups {
public:
    // The words that select and describe the named style ("\s1 \qc \i "), or
    // the empty text when no style of that name was added.
    virtual QString getParagraphStyle(const QString& styleName) const = 0;
    virtual QString getCharacterStyle(const QString& styleName) const = 0;
};

} // namespace orvanel::rtf
