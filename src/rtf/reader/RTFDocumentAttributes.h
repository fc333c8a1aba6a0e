// Page size and margins of a document, in twips (a US Letter page with
// one-inch margins until the file says otherwise).
#pragma once

#include <QtGlobal>

namespace orvanel::rtf {

struct RTFDocumentAttributes {
    qint64 bottomMargin = 1440; // \margb
    qint64 leftMargin = 1440;   // \margl
    qint64 pageHeight = 15840;  // \paperh
    qint64 pageWidth = 12240;   // \paperw
    qint64 rightMargin = 1440;  // \margr
    qint64 topMargin = 1440;    // \margt
};

} // namespace orvanel::rtf
