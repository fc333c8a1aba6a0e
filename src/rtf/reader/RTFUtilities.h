// Shared helpers of the RTF reader and writer: colours, alignment, character
// sets and code pages, hexadecimal text, twips, and pictures made from bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

namespace orvanel::platform {
class PictureDecoder;
struct DecodedPicture;
} // namespace orvanel::platform

namespace orvanel::rtf {

// A colour as RTF files give it: red, green and blue 0..255 and an alpha byte
// where 0 means opaque. A value made without arguments is black.
struct Color {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    quint8 alpha = 0;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 0)
        : red(quint8(r))
        , green(quint8(g))
        , blue(quint8(b))
        , alpha(quint8(a))
    {
    }

    static constexpr Color black() { return Color(0, 0, 0); }
    static constexpr Color white() { return Color(255, 255, 255); }

    // Red in bits 16..23, green in 8..15, blue in 0..7.
    constexpr quint32 rgb() const { return (quint32(red) << 16) | (quint32(green) << 8) | blue; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Paragraph alignment, used by number: 0 left, 1 centre, 2 right,
// 3 justified, 4 none (the state after \pard; nothing is written for it).
enum class RTFAlignment : qint64 { Left = 0, Center = 1, Right = 2, Justified = 3, None = 4 };

// The reader's own out-of-bounds error (odd picture data). The list loader
// catches exactly this type and falls back to the file's raw text; no other
// error is mistaken for it.
class RTFOutOfBoundsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text encoding that a character set stands for. Decoding never drops a
// byte: a byte or byte pair that the encoding leaves undefined gives U+FFFD.
class TextEncoding {
public:
    virtual ~TextEncoding() = default;
    virtual QByteArray name() const = 0;
    // True for the Unicode stand-in used for unknown character sets, where a
    // code is taken as the code point itself.
    virtual bool isUnicode() const { return false; }
    // Double-byte encodings (Shift-JIS, GB2312, Big5, ...): whether a byte
    // starts a two-byte character.
    virtual bool isLeadByte(uchar) const { return false; }
    // UTF-8 of one code: a byte, or for a double-byte encoding a lead byte
    // shifted left by 8 and or-ed with the trail byte.
    virtual QByteArray character(quint32 code) const = 0;
    // UTF-8 of a byte sequence in this encoding.
    virtual QByteArray decode(QByteArrayView bytes) const = 0;
};

namespace RTFUtilities {

// The encoding of an RTF \fcharset number; nullptr when the platform has none
// for it; UTF-8 (the code taken as a code point) for numbers outside the table.
const TextEncoding* characterSetToEncoding(qint64 characterSet);

// The encoding of a Windows or Mac code page number (\ansicpg); nullptr when
// the platform has none.
const TextEncoding* codePageToEncoding(qint64 codePage);

// UTF-8 text of one character code in a character set; " " when the platform
// lacks the set's encoding.
QByteArray convertEncoding(qint64 code, qint64 characterSet);

// Replaces every \' with two hexadecimal digits by its character in the set.
// Runs of escapes are decoded together, so double-byte characters come out
// whole. A \' without two hexadecimal digits stays as it is.
QByteArray convertEscapedCharacters(QByteArrayView text, qint64 characterSet);

// Hexadecimal text to bytes. An odd number of digits throws RTFOutOfBoundsError.
QByteArray hexToBinary(QByteArrayView hex);
QByteArray binaryToHex(QByteArrayView bytes);
void initialize();

// "R G B" in decimal, red first: black gives "0 0 0".
QString colorToString(Color color);

// Inches times 1440, truncated toward zero.
qint64 inchesToTWIPS(double inches);
double TWIPSToInches(qint64 twips);

// Pictures decoded from bytes; nothing when the bytes are no picture the
// decoder knows or when there is no decoder. With PictureUse::SizeOnly the
// decoder only reads the picture's header and no pixels are decoded.
enum class PictureUse { Pixels, SizeOnly };
std::optional<platform::DecodedPicture> stringToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                        PictureUse use = PictureUse::Pixels);
std::optional<platform::DecodedPicture> PNGStringToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                           PictureUse use = PictureUse::Pixels);
std::optional<platform::DecodedPicture> JPEGStringToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                            PictureUse use = PictureUse::Pixels);

// The 35 character-set numbers of the table, in its order (for tests and dumps).
const QList<qint64>& characterSetNumbers();

} // namespace RTFUtilities
} // namespace orvanel::rtf
