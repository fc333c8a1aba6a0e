// The HTML form of styled text: one span set per style run, bold, italic,
// underline, font, size and colour kept, line ends turned into breaks.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace orvanel::documents {

struct StyleRun {
    QString text;
    QString font;       // font family name
    float size = 12.0f; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t colour = 0; // 0xRRGGBB
};

// The colour's text form without its "&h": eight hexadecimal digits, "00" then RRGGBB.
QString colourDigits(std::uint32_t colour);

// One run converted (tags, line ends, the three spans).
QString convertRun(const StyleRun& run);

// The whole document. Text and attribute values are escaped, so a list
// holding "<" or "&" stays text and cannot add markup.
QString Convertrtftoprint(const QList<StyleRun>& runs);

} // namespace orvanel::documents
