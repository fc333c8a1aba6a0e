// One decoding for list files and RTF text runs, so that a stray byte reads
// the same wherever the user's text comes from.
#include "platform/MixedText.h"

#include <QStringDecoder>

namespace orvanel::platform {

namespace {

// 0x80..0x9F; the rest of the bytes are their Latin-1 characters.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at data[i], or 0 when there is none.
int utf8SequenceLength(const unsigned char* data, qsizetype i, qsizetype size)
{
    const unsigned char lead = data[i];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > size || data[i + 1] < low || data[i + 1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (!isContinuation(data[i + k]))
            return 0;
    }
    return length;
}

} // namespace

QChar windows1252Character(unsigned char byte, UnassignedBytes unassigned)
{
    if (byte < 0x80 || byte > 0x9F)
        return QChar(byte);
    const char16_t character = kWindows1252High[byte - 0x80];
    if (character == byte && unassigned == UnassignedBytes::AsReplacementCharacter)
        return QChar(QChar::ReplacementCharacter);
    return QChar(character);
}

QString utf8Text(QByteArrayView bytes)
{
    constexpr auto flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    return QStringDecoder(QStringDecoder::Utf8, flags).decode(bytes);
}

QString decodeUtf8OrWindows1252(QByteArrayView bytes, UnassignedBytes unassigned)
{
    // Nearly all text is valid UTF-8 throughout: Qt's decoder is quicker.
    if (bytes.isValidUtf8())
        return utf8Text(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    // No byte gives more than one UTF-16 unit (a four-byte sequence gives
    // two), so the text is written in place and cut to length at the end.
    QString text(size, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            *out++ = data[i++];
            continue;
        }
        const int length = utf8SequenceLength(data, i, size);
        if (length == 0) {
            *out++ = windows1252Character(data[i], unassigned).unicode();
            ++i;
            continue;
        }
        char32_t codePoint = data[i] & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (data[i + k] & 0x3F);
        if (QChar::requiresSurrogates(codePoint)) {
            *out++ = QChar::highSurrogate(codePoint);
            *out++ = QChar::lowSurrogate(codePoint);
        } else {
            *out++ = char16_t(codePoint);
        }
        i += length;
    }
    text.truncate(out - begin);
    return text;
}

} // namespace orvanel::platform
