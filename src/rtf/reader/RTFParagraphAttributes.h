// The reader's paragraph state (one object for the whole document; groups do
// not stack it). Measures in twips as the file gives them.
#pragma once

#include "rtf/reader/RTFUtilities.h"

#include <QList>

namespace orvanel::rtf {

class RTFParagraphAttributes {
public:
    double afterspace = 0;                       // \sa
    RTFAlignment alignment = RTFAlignment::Left; // \ql \qc \qr \qf
    Color backgroundColor = Color::white();      // \cbpat
    double beforeSpace = 0;                      // \sb
    double firstIndent = 0;                      // \fi
    double leftMargin = 0;                       // \li
    double lineSpacing = 0;                      // \sl
    bool pageBreak = false;                      // \page, \pagebb; cleared by \par
    double rightMargin = 0;                      // \ri
    QList<qint64> tabStops;                      // \tx, in the order read

    // \pard: alignment None (not Left), white shading, no tab stops.
    void reset();
};

} // namespace orvanel::rtf
