// Code tables of Mac character sets that the system's iconv does not provide.
#pragma once

namespace orvanel::rtf::mactables {

extern const char32_t macGreek[128]; // bytes 0x80..0xFF; below is ASCII
extern const char32_t macTurkish[128];
extern const char32_t macArabic[128];
extern const char32_t macSymbol[256]; // the whole byte range

} // namespace orvanel::rtf::mactables
