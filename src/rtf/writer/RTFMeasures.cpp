// Whole-twip measures for the RTF writer.
#include "rtf/writer/RTFMeasures.h"

#include "rtf/reader/RTFUtilities.h"
#include "rtf/writer/RTFEncoding.h"

#include <cmath>

namespace orvanel::rtf {

qint64 measureTWIPS(double inches)
{
    if (std::isnan(inches))
        return 0;
    const double twips = inches * 1440.0;
    // Out-of-range twips saturate here, before inchesToTWIPS is called. For example, 2e6 inches is
    // 2.88e9 twips and is written as rtfNumberMax, while 0.5 inch gives 720.
    if (twips >= double(rtfNumberMax) || twips <= double(rtfNumberMin))
        return saturatedRTFNumber(twips);
    return RTFUtilities::inchesToTWIPS(inches);
}

QString twipsText(double inches) { return QString::number(measureTWIPS(inches)); }

// saturatedRTFNumber truncates the product, so 1.333 gives 319.92, which becomes 319, and NaN
// gives 0.
QString lineSpacingText(double multiple) { return QString::number(saturatedRTFNumber(240.0 * multiple)); }

} // namespace orvanel::rtf
