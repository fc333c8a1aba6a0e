// Reading bytes that are mostly UTF-8 but may hold stray 8-bit characters, as
// list files and the text runs of RTF files written by hand often do.
#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace orvanel::platform {

// What the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90
// and 0x9D) become: list files keep them as their C1 controls, as Windows
// maps them; RTF text runs have always shown them as U+FFFD.
enum class UnassignedBytes { AsC1Controls, AsReplacementCharacter };

// The Windows-1252 character of one byte.
QChar windows1252Character(unsigned char byte, UnassignedBytes unassigned = UnassignedBytes::AsC1Controls);

// Valid UTF-8 as text, a U+FEFF at its start kept: QString::fromUtf8 takes
// it for a byte-order mark and drops it, but whether it is one is the
// caller's to say (a name, a word or a stored list may begin with it).
QString utf8Text(QByteArrayView bytes);

// Each well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing
// above U+10FFFF) as UTF-8 and each other byte as its Windows-1252
// character, so no byte is lost and a stray one garbles nothing around it.
// A leading U+FEFF is a character like any other here.
QString decodeUtf8OrWindows1252(QByteArrayView bytes, UnassignedBytes unassigned = UnassignedBytes::AsC1Controls);

} // namespace orvanel::platform
