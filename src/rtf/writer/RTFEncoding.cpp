// Text escaping, whole-number measures and the stylesheet-definition scanner.
#include "rtf/writer/RTFEncoding.h"

#include <cmath>
#include <limits>

namespace orvanel::rtf {
namespace {

void appendUnicodeWord(QString& out, char16_t unit)
{
    // \u takes a signed 16-bit number: units from 0x8000 go out negative.
    const int value = unit < 0x8000 ? int(unit) : int(unit) - 65536;
    out += QStringLiteral("\\uc0\\u");
    out += QString::number(value);
    out += QLatin1Char(' ');
}

void appendHexEscape(QString& out, char16_t code)
{
    static const char digits[] = "0123456789abcdef";
    out += QStringLiteral("\\'");
    out += QLatin1Char(digits[(code >> 4) & 0xF]);
    out += QLatin1Char(digits[code & 0xF]);
}

enum class Target { Text, Name };

QString escape(QStringView text, Target target)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // One "\uc0" for the pair: a word between the halves would part
            // them for readers that join a pair only when the halves touch.
            appendUnicodeWord(out, c);
            out += QStringLiteral("\\u") + QString::number(int(text[i + 1].unicode()) - 65536) + QLatin1Char(' ');
            ++i;
        } else if (QChar::isSurrogate(c)) {
            appendUnicodeWord(out, 0xFFFD);
        } else if (target == Target::Name
                   && (c < 32 || c == 127 || c == '\\' || c == '{' || c == '}' || c == ';'
                       || (c == ' ' && (i == 0 || i + 1 == n)))) {
            // Table readers trim names, so outer spaces are escaped too.
            appendHexEscape(out, c);
        } else if (c == '\\' || c == '{' || c == '}') {
            out += QLatin1Char('\\');
            out += QChar(c);
        } else if (c == '\r' || c == '\n') {
            // A raw line break is white space to every RTF reader.
            out += QStringLiteral("\\line ");
            if (c == '\r' && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if ((c < 32 && c != '\t') || c == 127) {
            // Raw control characters end the text for some readers (a NUL
            // cuts the paragraph short in unrtf); escaped they pass.
            appendHexEscape(out, c);
        } else if (c < 128) {
            out += QChar(c);
        } else if (c >= 0xA0 && c <= 0xFF) {
            appendHexEscape(out, c);
        } else {
            // 0x80..0x9F too: as "\'80".."\'9f" readers would take them for
            // Windows-1252 punctuation.
            appendUnicodeWord(out, c);
        }
    }
    return out;
}

bool isAsciiLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString escapeRTFText(QStringView text) { return escape(text, Target::Text); }

QString escapeRTFName(QStringView name) { return escape(name, Target::Name); }

qint64 saturatedRTFNumber(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(rtfNumberMax))
        return rtfNumberMax;
    if (value <= double(rtfNumberMin))
        return rtfNumberMin;
    return qint64(value);
}

qint64 halfPoints(qint64 points)
{
    // rtfNumberMax is odd: 2 * (rtfNumberMax / 2) still fits and is written as is.
    if (points > rtfNumberMax / 2)
        return rtfNumberMax;
    if (points < rtfNumberMin / 2)
        return rtfNumberMin;
    return points * 2;
}

qint64 truncatedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

qint64 roundedInteger(double value) { return truncatedInteger(std::round(value)); }

double parameterValue(QStringView parameter)
{
    const QStringView text = parameter.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    if (i == text.size())
        return 0;
    double value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return 0;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

RTFStyleDefinition splitStyleDefinition(QStringView definition)
{
    QString text;
    text.reserve(definition.size());
    for (QChar c : definition) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            text += c;
    }

    RTFStyleDefinition result;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos + 1 < n && text[pos] == QLatin1Char('\\') && isAsciiLower(text[pos + 1])) {
        const qsizetype start = pos;
        pos += 2;
        while (pos < n && isAsciiLower(text[pos]))
            ++pos;
        // "\uc" and "\u" spell characters of the name, not formatting.
        const QStringView letters = QStringView(text).mid(start + 1, pos - start - 1);
        if (letters == u"u" || letters == u"uc") {
            pos = start;
            break;
        }
        if (pos + 1 < n && text[pos] == QLatin1Char('-') && isAsciiDigit(text[pos + 1]))
            ++pos;
        while (pos < n && isAsciiDigit(text[pos]))
            ++pos;
        if (pos < n && text[pos] == QLatin1Char(' '))
            ++pos;
        result.words.append(text.mid(start, pos - start));
    }
    result.name = text.mid(pos).trimmed();
    return result;
}

} // namespace orvanel::rtf
