// Paragraph style objects: paragraph attributes and their RTF words.
#include "rtf/writer/RTFParagraphStyle.h"

#include "rtf/writer/RTFMeasures.h"

#include <cmath>

namespace orvanel::rtf {
namespace {

// NaN counts as 0 for the "given as something other than 0" tests.
bool isNonZero(double value) { return !std::isnan(value) && value != 0; }

} // namespace

// The paragraph words come in a fixed order: alignment, first indent, space before, space after,
// left and right margins, then line spacing. The character words follow them. Spacing and line
// spacing are tested by value, not by their defined flags, so a set 0 or NaN writes nothing.
// Indents and margins follow their flags, so a defined 0 still writes "\fi0 " or "\li0 ".
QString RTFParagraphStyle::getAttributes(const RTFStyleLookups& writer) const
{
    QStringList pieces;
    if (isAlignmentDefined()) {
        // Only 2 and 3 are matched. Any other stored value, 1 or not, writes "\ql ".
        switch (getAlignment()) {
        case 2: pieces << QStringLiteral("\\qc "); break;
        case 3: pieces << QStringLiteral("\\qr "); break;
        default: pieces << QStringLiteral("\\ql "); break;
        }
    }
    if (isFirstIndentDefined())
        pieces << QStringLiteral("\\fi") + twipsText(getFirstIndent()) + QLatin1Char(' ');
    if (isNonZero(getBeforeSpace()))
        pieces << QStringLiteral("\\sb") + twipsText(getBeforeSpace()) + QLatin1Char(' ');
    if (isNonZero(getAfterSpace()))
        pieces << QStringLiteral("\\sa") + twipsText(getAfterSpace()) + QLatin1Char(' ');
    if (isLeftMarginDefined())
        pieces << QStringLiteral("\\li") + twipsText(getLeftMargin()) + QLatin1Char(' ');
    if (isRightMarginDefined())
        pieces << QStringLiteral("\\ri") + twipsText(getRightMargin()) + QLatin1Char(' ');
    // "\slmult1" makes readers take \sl as a multiple of single spacing. For example, 1.5 gives
    // "\sl360 \slmult1 ".
    if (isNonZero(getLineSpacing()))
        pieces << QStringLiteral("\\sl") + lineSpacingText(getLineSpacing()) + QStringLiteral(" \\slmult1 ");
    pieces << characterAttributes(writer);
    return pieces.join(QString());
}

// Each setter stores its value and raises its defined flag. No member of this class lowers a flag,
// so once a value is set it stays defined.
void RTFParagraphStyle::setAfterSpace(double value)
{
    afterSpace = value;
    afterSpaceDefined = true;
}

void RTFParagraphStyle::setAlignment(qint64 value)
{
    alignment = value;
    alignmentDefined = true;
}

void RTFParagraphStyle::setBeforeSpace(double value)
{
    beforeSpace = value;
    beforeSpaceDefined = true;
}

void RTFParagraphStyle::setFirstIndent(double value)
{
    firstIndent = value;
    firstIndentDefined = true;
}

void RTFParagraphStyle::setLeftMargin(double value)
{
    leftMargin = value;
    leftMarginDefined = true;
}

void RTFParagraphStyle::setLineSpacing(double value)
{
    lineSpacing = value;
    lineSpacingDefined = true;
}

void RTFParagraphStyle::setParagraphBackgroundColor(const Color& value)
{
    paragraphBackgroundColor = value;
    paragraphBackgroundColorDefined = true;
}

void RTFParagraphStyle::setRightMargin(double value)
{
    rightMargin = value;
    rightMarginDefined = true;
}

} // namespace orvanel::rtf
