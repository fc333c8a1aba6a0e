// Reading bytes that are mostly UTF-8 but may hold stray 8-bit characters, as
// list files and the text runs of RTF files written by hand often do.
#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace orvanel::platform {

// The Windows-1252 character of one byte, as Windows maps it: the five
// unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D become their C1 controls.
QChar windows1252Character(unsigned char byte);

// Each well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing
// above U+10FFFF) as UTF-8 and each other byte as its Windows-1252
// character, so no byte is lost and a stray one garbles nothing around it.
QString decodeUtf8OrWindows1252(QByteArrayView bytes);

} // namespace orvanel::platform
