// Character sets, code pages, hexadecimal text, twips, colours and pictures.
// Encodings come from glibc's iconv where it has them and from tables of our
// own (MacCodeTables.cpp) where it does not.
#include "rtf/reader/RTFUtilities.h"

#include "platform/PictureDecoder.h"
#include "rtf/reader/MacCodeTables.h"
#include "rtf/reader/RTFText.h"

#include <QHash>
#include <QList>

#include <array>
#include <cerrno>
#include <cmath>
#include <iconv.h>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace orvanel::rtf {

namespace {

// Substituted for every byte or code that an encoding leaves undefined, and for any table slot
// that cannot be filled.
constexpr char32_t kReplacement = 0xFFFD;

using text::appendUtf8;
using text::hexDigit;
using text::hexEscapeAt;

// Runs bytes through iconv into UTF-32; every byte iconv refuses becomes
// U+FFFD and the conversion goes on after it.
QList<char32_t> iconvDecode(iconv_t cd, QByteArrayView bytes)
{
    QList<char32_t> result;
    // Resets cd's shift state so a sequence left half-read by an earlier call on the same
    // descriptor does not affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    // Holds 64 code points (256 bytes) per iconv call; longer input just takes more passes of the
    // loop.
    std::array<char32_t, 64> buffer{};
    // Appends every complete 32-bit unit that iconv wrote, from the start of the buffer up to the
    // output pointer it left behind.
    auto drain = [&](char* end) {
        for (auto* p = buffer.data(); reinterpret_cast<char*>(p) < end; ++p)
            result.append(*p);
    };
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(buffer.data());
        size_t outLeft = sizeof(buffer);
        size_t rc = iconv(cd, const_cast<char**>(&in), &inLeft, &out, &outLeft);
        // Drains before looking at rc, because iconv may have converted part of the input before
        // it stopped.
        drain(out);
        if (rc == size_t(-1)) {
            // E2BIG only means the buffer filled; it has been drained, so the loop calls iconv
            // again on the rest.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a truncated sequence): one byte is undefined.
            result.append(kReplacement);
            // Skips exactly one byte, so a bad lead byte followed by a good byte yields U+FFFD and
            // then that good byte's character.
            ++in;
            --inLeft;
        }
    }
    // Flush characters a stateful decoder (CP1255, CP1258) still holds.
    char* out = reinterpret_cast<char*>(buffer.data());
    size_t outLeft = sizeof(buffer);
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    drain(out);
    return result;
}

// Returns iconv_t(-1) when iconv does not know the name; every caller checks for that value and
// returns nullptr.
iconv_t openDecoder(const char* name) { return iconv_open("UTF-32LE", name); }

class SingleByteEncoding final : public TextEncoding {
public:
    SingleByteEncoding(QByteArray name, const std::array<char32_t, 256>& table)
        : name_(std::move(name))
        , table_(table)
    {
    }
    QByteArray name() const override { return name_; }
    QByteArray character(quint32 code) const override
    {
        QByteArray out;
        // Codes of 256 and above are outside the table and give U+FFFD, including the 0xFFFFFFFF
        // that convertEncoding passes for out-of-range codes.
        appendUtf8(out, code < 256 ? table_[code] : kReplacement);
        return out;
    }
    QByteArray decode(QByteArrayView bytes) const override
    {
        QByteArray out;
        out.reserve(bytes.size());
        // One table lookup per byte, so the output always has one character for each input byte.
        for (char c : bytes)
            appendUtf8(out, table_[uchar(c)]);
        return out;
    }

private:
    QByteArray name_;
    std::array<char32_t, 256> table_;
};

class DoubleByteEncoding final : public TextEncoding {
public:
    DoubleByteEncoding(QByteArray name, iconv_t cd, uchar leadLow, uchar leadHigh, bool johab = false)
        : name_(std::move(name))
        , cd_(cd)
        , leadLow_(leadLow)
        , leadHigh_(leadHigh)
        , johab_(johab)
    {
    }
    ~DoubleByteEncoding() override { iconv_close(cd_); }
    QByteArray name() const override { return name_; }
    bool isLeadByte(uchar b) const override
    {
        // Johab's lead bytes are three separate ranges, so leadLow_ and leadHigh_ are ignored for
        // it.
        if (johab_)
            return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
        // Shift_JIS is recognised by name, because its lead ranges skip 0xA0..0xDF (single-byte
        // katakana); every other double-byte set uses the range 0x81..0xFE given by doubleByte.
        if (name_ == "Shift_JIS")
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        return b >= leadLow_ && b <= leadHigh_;
    }
    QByteArray character(quint32 code) const override
    {
        QByteArray bytes;
        // Code 0x82A0 becomes bytes 0x82 0xA0 and is decoded as one pair; a code of 0xFF or less
        // becomes a single byte.
        if (code > 0xFF)
            bytes.append(char(code >> 8));
        bytes.append(char(code & 0xFF));
        return decode(bytes);
    }
    QByteArray decode(QByteArrayView bytes) const override
    {
        // cd_ carries conversion state between iconv calls, so two decodes on this one shared
        // object must not run at the same time.
        std::lock_guard lock(mutex_);
        QByteArray out;
        for (char32_t cp : iconvDecode(cd_, bytes))
            appendUtf8(out, cp);
        return out;
    }

private:
    QByteArray name_;
    iconv_t cd_;
    uchar leadLow_;
    uchar leadHigh_;
    bool johab_;
    // Mutable so that the const decode can lock it.
    mutable std::mutex mutex_;
};

// Unknown character sets: a code is a Unicode code point.
class UnicodeEncoding final : public TextEncoding {
public:
    QByteArray name() const override { return "UTF-8"; }
    bool isUnicode() const override { return true; }
    QByteArray character(quint32 code) const override
    {
        QByteArray out;
        appendUtf8(out, code);
        return out;
    }
    QByteArray decode(QByteArrayView bytes) const override
    {
        QByteArray out;
        // Each byte is taken as the code point U+0000..U+00FF with the same value.
        for (char c : bytes)
            appendUtf8(out, uchar(c));
        return out;
    }
};

std::unique_ptr<TextEncoding> singleByteFromIconv(const QByteArray& name, const char* iconvName)
{
    iconv_t cd = openDecoder(iconvName);
    if (cd == iconv_t(-1))
        return nullptr;
    std::array<char32_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        // Each byte is converted alone; a result that is not exactly one code point (an error, or
        // nothing from a decoder still waiting for more input) is stored as U+FFFD.
        const QList<char32_t> cps = iconvDecode(cd, QByteArrayView(&byte, 1));
        table[size_t(b)] = cps.size() == 1 ? cps.first() : kReplacement;
    }
    // The descriptor is only needed to build the table, so it is closed here; the resulting
    // encoding never calls iconv.
    iconv_close(cd);
    return std::make_unique<SingleByteEncoding>(name, table);
}

std::unique_ptr<TextEncoding> singleByteFromUpperHalf(const QByteArray& name, const char32_t* upper)
{
    std::array<char32_t, 256> table{};
    // Bytes below 0x80 map to themselves; upper must supply 128 entries for 0x80..0xFF.
    for (int b = 0; b < 128; ++b)
        table[size_t(b)] = char32_t(b);
    for (int b = 0; b < 128; ++b)
        table[size_t(128 + b)] = upper[b];
    return std::make_unique<SingleByteEncoding>(name, table);
}

std::unique_ptr<TextEncoding> doubleByte(const QByteArray& name, const char* iconvName, bool johab = false)
{
    iconv_t cd = openDecoder(iconvName);
    if (cd == iconv_t(-1))
        return nullptr;
    // The encoding takes ownership of cd and closes it in its destructor.
    return std::make_unique<DoubleByteEncoding>(name, cd, 0x81, 0xFE, johab);
}

// Mac Hebrew is not in iconv: Mac Roman's accented letters in 0x80..0x9F and
// the Hebrew letters in 0xE0..0xFA; what we cannot place is U+FFFD.
std::unique_ptr<TextEncoding> macHebrew(const TextEncoding* macRoman)
{
    std::array<char32_t, 256> table{};
    table.fill(kReplacement);
    for (int b = 0; b < 128; ++b)
        table[size_t(b)] = char32_t(b);
    // When Mac Roman could not be made, 0x80..0x9F stay U+FFFD.
    if (macRoman) {
        for (int b = 0x80; b <= 0x9F; ++b) {
            const QString s = QString::fromUtf8(macRoman->character(quint32(b)));
            // Only a Mac Roman character that is a single UTF-16 unit is copied; anything else
            // stays U+FFFD.
            table[size_t(b)] = s.size() == 1 ? char32_t(s.at(0).unicode()) : kReplacement;
        }
    }
    for (int b = 0xE0; b <= 0xFA; ++b)
        table[size_t(b)] = char32_t(0x05D0 + (b - 0xE0));
    return std::make_unique<SingleByteEncoding>("X-MAC-HEBREW", table);
}

// Every encoding is made once and lives for the whole run.
class EncodingRegistry {
public:
    // Created on first use; the encodings it owns live until the program exits.
    static EncodingRegistry& instance()
    {
        static EncodingRegistry registry;
        return registry;
    }

    // Returned pointers stay valid, because map nodes never move and the cache keeps ownership. A
    // failed make stores nullptr, so a missing encoding is not looked up again.
    const TextEncoding* byName(const QByteArray& key)
    {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second.get();
        // make runs with mutex_ held, so it must not call byName.
        std::unique_ptr<TextEncoding> made = make(key);
        const TextEncoding* result = made.get();
        cache_.emplace(key, std::move(made));
        return result;
    }

    // Kept outside the cache; it is the fallback for character sets missing from the table.
    const TextEncoding* unicode() { return &unicode_; }

private:
    std::unique_ptr<TextEncoding> make(const QByteArray& key)
    {
        if (key == "MacSymbol") {
            std::array<char32_t, 256> table{};
            for (int b = 0; b < 256; ++b)
                table[size_t(b)] = mactables::macSymbol[b];
            return std::make_unique<SingleByteEncoding>(key, table);
        }
        if (key == "X-MAC-GREEK")
            return singleByteFromUpperHalf(key, mactables::macGreek);
        if (key == "X-MAC-TURKISH")
            return singleByteFromUpperHalf(key, mactables::macTurkish);
        if (key == "X-MAC-ARABIC")
            return singleByteFromUpperHalf(key, mactables::macArabic);
        // Reads and fills cache_ directly instead of calling byName, which would lock the
        // non-recursive mutex_ a second time and deadlock.
        if (key == "X-MAC-HEBREW") {
            const TextEncoding* roman = nullptr;
            auto it = cache_.find("MacRoman");
            if (it == cache_.end())
                it = cache_.emplace("MacRoman", make("MacRoman")).first;
            roman = it->second.get();
            return macHebrew(roman);
        }
        if (key == "Shift_JIS")
            return doubleByte(key, "CP932");
        if (key == "GB2312")
            return doubleByte(key, "CP936");
        if (key == "Big5")
            return doubleByte(key, "CP950");
        if (key == "Korean")
            return doubleByte(key, "CP949");
        if (key == "Johab")
            return doubleByte(key, "JOHAB", true);
        if (key == "MacRoman")
            return singleByteFromIconv(key, "MACINTOSH");
        if (key == "MacCyrillic")
            return singleByteFromIconv(key, "MAC-CYRILLIC");
        if (key == "MacCentralEurope")
            return singleByteFromIconv(key, "MAC-CENTRALEUROPE");
        if (key == "MacIcelandic")
            return singleByteFromIconv(key, "MAC-IS");
        if (key == "MacUkrainian")
            return singleByteFromIconv(key, "MACUKRAINIAN");
        if (key == "Thai")
            return singleByteFromIconv(key, "CP874");
        // Everything else is iconv's own name (CP1252, CP437, ISO-8859-5, ...).
        return singleByteFromIconv(key, key.constData());
    }

    std::mutex mutex_;
    std::map<QByteArray, std::unique_ptr<TextEncoding>> cache_;
    UnicodeEncoding unicode_;
};

struct CharacterSetEntry {
    qint64 number;
    const char* encoding;
};

// The 35 RTF character sets. Stand-ins where the platform has no exact match:
// "Default" is Windows-1252 (most RTF files come from Windows), Mac Korean is
// CP949, Mac Simplified Chinese is GBK (a superset of GB2312), Mac Thai is
// CP874 (the Thai letters sit where they do in TIS-620), and Mac Roman
// Latin-1 is Mac Roman.
constexpr CharacterSetEntry kCharacterSets[] = {
    {0, "CP1252"},        {1, "CP1252"},       {2, "MacSymbol"},      {77, "MacRoman"}, {78, "Shift_JIS"},
    {79, "Korean"},       {80, "GB2312"},      {81, "Big5"},          {82, "Johab"},    {83, "X-MAC-HEBREW"},
    {84, "X-MAC-ARABIC"}, {85, "X-MAC-GREEK"}, {86, "X-MAC-TURKISH"}, {87, "Thai"},     {88, "MacRoman"},
    {89, "MacCyrillic"},  {128, "Shift_JIS"},  {129, "Korean"},       {130, "Johab"},   {134, "GB2312"},
    {136, "Big5"},        {161, "CP1253"},     {162, "CP1254"},       {163, "CP1258"},  {177, "CP1255"},
    {178, "CP1256"},      {179, "CP1256"},     {180, "CP1256"},       {181, "CP1255"},  {186, "CP1257"},
    {204, "CP1251"},      {222, "Thai"},       {238, "CP1250"},       {254, "CP437"},   {255, "CP850"},
};
// Keeps the table size equal to the count given in the header.
static_assert(std::size(kCharacterSets) == 35);

const QHash<qint64, const TextEncoding*>& characterSetTable()
{
    // Filled once, on first call. Entries whose encoding could not be made hold nullptr, which is
    // how characterSetToEncoding tells "no platform encoding" apart from "not in the table".
    static const QHash<qint64, const TextEncoding*> table = [] {
        QHash<qint64, const TextEncoding*> t;
        for (const auto& entry : kCharacterSets)
            t.insert(entry.number, EncodingRegistry::instance().byName(entry.encoding));
        return t;
    }();
    return table;
}

// Uppercase digit pair for each byte value, filled by initialize; binaryToHex calls initialize
// before reading it.
std::array<std::array<char, 2>, 256> hexConvert;
bool hexInitFlag = false;

} // namespace

namespace RTFUtilities {

const TextEncoding* characterSetToEncoding(qint64 characterSet)
{
    const auto& table = characterSetTable();
    auto it = table.constFind(characterSet);
    if (it != table.constEnd())
        return it.value();
    return EncodingRegistry::instance().unicode();
}

const TextEncoding* codePageToEncoding(qint64 codePage)
{
    QByteArray key;
    // Maps a code page to a registry key; Mac Thai (10021) shares Windows 874's Thai key.
    switch (codePage) {
    case 932: key = "Shift_JIS"; break;
    case 936: key = "GB2312"; break;
    case 949: key = "Korean"; break;
    case 950: key = "Big5"; break;
    case 1361: key = "Johab"; break;
    case 874: key = "Thai"; break;
    case 10000: key = "MacRoman"; break;
    case 10004: key = "X-MAC-ARABIC"; break;
    case 10005: key = "X-MAC-HEBREW"; break;
    case 10006: key = "X-MAC-GREEK"; break;
    case 10007: key = "MacCyrillic"; break;
    case 10017: key = "MacUkrainian"; break;
    case 10021: key = "Thai"; break;
    case 10029: key = "MacCentralEurope"; break;
    case 10079: key = "MacIcelandic"; break;
    case 10081: key = "X-MAC-TURKISH"; break;
    case 20127: key = "ASCII"; break;
    default:
        // For example, 28595 gives ISO-8859-5, 850 gives CP850 and 1251 gives CP1251; any other
        // number returns nullptr without touching the registry.
        if (codePage >= 28591 && codePage <= 28599)
            key = "ISO-8859-" + QByteArray::number(codePage - 28590);
        else if (codePage == 28605)
            key = "ISO-8859-15";
        else if ((codePage >= 437 && codePage <= 869) || (codePage >= 1250 && codePage <= 1258))
            key = "CP" + QByteArray::number(codePage);
        else
            return nullptr;
    }
    return EncodingRegistry::instance().byName(key);
}

QByteArray convertEncoding(qint64 code, qint64 characterSet)
{
    const TextEncoding* encoding = characterSetToEncoding(characterSet);
    if (!encoding)
        return QByteArrayLiteral(" ");
    // Negative or past-Unicode codes are replaced by 0xFFFFFFFF, which single-byte tables turn
    // into U+FFFD.
    if (code < 0 || code > 0x10FFFF)
        return encoding->character(0xFFFFFFFFu);
    return encoding->character(quint32(code));
}

QByteArray convertEscapedCharacters(QByteArrayView text, qint64 characterSet)
{
    // Fast path: text without any \' is returned as it is, and no encoding is looked up.
    qsizetype p = text.indexOf(QByteArrayView("\\'"));
    if (p < 0)
        return text.toByteArray();
    const TextEncoding* encoding = characterSetToEncoding(characterSet);
    QByteArray out;
    out.reserve(text.size());
    qsizetype resume = 0;
    while (p >= 0) {
        out.append(text.sliced(resume, p - resume));
        // Gather a run of escapes so that double-byte characters decode whole.
        QByteArray bytes;
        qsizetype q = p;
        // Each escape takes four bytes (backslash, apostrophe and two digits). The run ends at the
        // first position where hexEscapeAt returns a negative value.
        for (int byte = hexEscapeAt(text, q); byte >= 0; byte = hexEscapeAt(text, q)) {
            bytes.append(char(byte));
            q += 4;
        }
        if (bytes.isEmpty()) {
            // No two hexadecimal digits: the backslash and apostrophe stay.
            out.append(text.sliced(p, 2));
            resume = p + 2;
        } else {
            // With no encoding, each gathered byte becomes one space. For example, a\'82\'a0b
            // yields a, the decoded pair, then b.
            out.append(encoding ? encoding->decode(bytes) : QByteArray(bytes.size(), ' '));
            resume = q;
        }
        p = text.indexOf(QByteArrayView("\\'"), resume);
    }
    out.append(text.sliced(resume));
    return out;
}

void initialize()
{
    if (hexInitFlag)
        return;
    static const char digits[] = "0123456789ABCDEF";
    for (int v = 0; v < 256; ++v)
        hexConvert[size_t(v)] = {digits[v >> 4], digits[v & 15]};
    hexInitFlag = true;
}

QByteArray hexToBinary(QByteArrayView hex)
{
    const qsizetype n = hex.size();
    QByteArray out(n / 2, Qt::Uninitialized);
    // Runs k over each full digit pair and stops at the lone last digit of an odd-length input,
    // which throws. Empty input gives an empty result.
    for (qsizetype k = 0; 2 * k + 1 <= n; ++k) {
        if (2 * k + 1 == n)
            throw RTFOutOfBoundsError("odd number of hexadecimal digits in picture data");
        // A byte that is no hexadecimal digit counts as 0.
        const int hi = std::max(0, hexDigit(hex[2 * k]));
        const int lo = std::max(0, hexDigit(hex[2 * k + 1]));
        // For example, the digits 4 and A give the byte 0x4A.
        out[k] = char(hi * 16 + lo);
    }
    return out;
}

QByteArray binaryToHex(QByteArrayView bytes)
{
    initialize();
    // Two uppercase digits per byte; byte 0xAF gives AF.
    QByteArray out(bytes.size() * 2, Qt::Uninitialized);
    char* o = out.data();
    for (char c : bytes) {
        const auto& pair = hexConvert[uchar(c)];
        *o++ = pair[0];
        *o++ = pair[1];
    }
    return out;
}

QString colorToString(Color color)
{
    return QStringLiteral("%1 %2 %3").arg(color.red).arg(color.green).arg(color.blue);
}

qint64 inchesToTWIPS(double inches)
{
    // For example, 1.5 inches gives 2160, and -0.0007 gives trunc(-1.008), which is -1.
    const double twips = std::trunc(inches * 1440.0);
    // NaN becomes 0, since the cast below would not be defined for it.
    if (std::isnan(twips))
        return 0;
    // The limits ±9.2e18 lie just inside qint64's range, so infinities and huge values are clamped
    // before the cast.
    if (twips >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (twips <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(twips);
}

double TWIPSToInches(qint64 twips) { return double(twips) / 1440.0; }

namespace {

std::optional<platform::DecodedPicture> bytesToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                       platform::PictureKind kind, PictureUse use)
{
    if (!decoder || bytes.isEmpty())
        return std::nullopt;
    // Pixels asks the decoder to decode the image; SizeOnly asks it only to measure the image.
    return use == PictureUse::Pixels ? decoder->decodeBytes(bytes, kind) : decoder->measureBytes(bytes, kind);
}

} // namespace

std::optional<platform::DecodedPicture> stringToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                        PictureUse use)
{
    // Bytes of unspecified type are handed to the decoder as PNG.
    return bytesToPicture(bytes, decoder, platform::PictureKind::Png, use);
}

std::optional<platform::DecodedPicture> PNGStringToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                           PictureUse use)
{
    return stringToPicture(bytes, decoder, use);
}

std::optional<platform::DecodedPicture> JPEGStringToPicture(QByteArrayView bytes, platform::PictureDecoder* decoder,
                                                            PictureUse use)
{
    return bytesToPicture(bytes, decoder, platform::PictureKind::Jpeg, use);
}

const QList<qint64>& characterSetNumbers()
{
    // Built once, in table order; it repeats the 35 numbers of kCharacterSets and has no
    // duplicates.
    static const QList<qint64> numbers = [] {
        QList<qint64> list;
        for (const auto& entry : kCharacterSets)
            list.append(entry.number);
        return list;
    }();
    return numbers;
}

} // namespace RTFUtilities
} // namespace orvanel::rtf
