// Turning a parsed stylesheet into style objects. Each definition is scanned
// by hand: leading control words, then the name; every word is applied.
#include "rtf/writer/RTFStyleExtraction.h"

#include "rtf/writer/RTFEncoding.h"

#include <type_traits>

namespace orvanel::rtf {
namespace {

// One control word from a style definition. whole feeds the table lookups, style numbers and twip
// lengths. value feeds the half-point and line-spacing divisions, which need the fraction.
struct Word {
    QString command;
    QString parameter;
    double value = 0; // the parameter's number
    qint64 whole = 0; // truncated toward zero
};

// RTFReader::parseCommand splits the token into command and parameter text. A parameter "-360"
// gives value -360.0 and whole -360. Empty or non-numeric parameter text gives 0 for both.
Word readWord(const QString& token)
{
    Word word;
    RTFReader::parseCommand(token, word.command, word.parameter);
    word.value = parameterValue(word.parameter);
    word.whole = truncatedInteger(word.value);
    return word;
}

// Character words, shared by both kinds of style. False when the word is
// not one of them.
bool applyCharacterWord(const RTFReader& reader, const Word& word, RTFCharacterStyle& style)
{
    // Commands are compared whole, so "\b" does not match "\bin". A true result makes
    // extractStyles skip the paragraph pass for this word. "\fs" counts half-points: \fs25 gives
    // 12.5, which rounds half away from zero to 13.
    const QString& c = word.command;
    if (c == QLatin1String("\\cb"))
        style.setBackgroundColor(reader.lookUpColor(word.whole));
    else if (c == QLatin1String("\\b"))
        style.setBold(RTFReader::booleanValue(word.parameter));
    else if (c == QLatin1String("\\f"))
        style.setFontName(reader.lookUpFont(word.whole)->font);
    else if (c == QLatin1String("\\fs"))
        style.setFontSize(roundedInteger(word.value / 2));
    else if (c == QLatin1String("\\i"))
        style.setItalic(RTFReader::booleanValue(word.parameter));
    else if (c == QLatin1String("\\super"))
        style.setScriptLevel(RTFReader::scriptValue(1, word.parameter));
    else if (c == QLatin1String("\\sub"))
        style.setScriptLevel(RTFReader::scriptValue(-1, word.parameter));
    else if (c == QLatin1String("\\strike"))
        style.setStrikeThrough(RTFReader::booleanValue(word.parameter));
    else if (c == QLatin1String("\\cf"))
        style.setTextColor(reader.lookUpColor(word.whole));
    else if (c == QLatin1String("\\ul"))
        style.setUnderline(RTFReader::booleanValue(word.parameter));
    else
        return false;
    return true;
}

// Alignment uses the style's own numbering (1, 2, 3), not RTFAlignment. \fi, \sb, \sa, \li and \ri
// arrive in twips and are stored in inches. \sl is divided by 240 into a multiple, so \sl360 gives
// 1.5. Unrecognised words are ignored.
void applyParagraphWord(const Word& word, RTFParagraphStyle& style)
{
    const QString& c = word.command;
    if (c == QLatin1String("\\ql"))
        style.setAlignment(1);
    else if (c == QLatin1String("\\qc"))
        style.setAlignment(2);
    else if (c == QLatin1String("\\qr"))
        style.setAlignment(3);
    else if (c == QLatin1String("\\fi"))
        style.setFirstIndent(RTFUtilities::TWIPSToInches(word.whole));
    else if (c == QLatin1String("\\sb"))
        style.setBeforeSpace(RTFUtilities::TWIPSToInches(word.whole));
    else if (c == QLatin1String("\\sa"))
        style.setAfterSpace(RTFUtilities::TWIPSToInches(word.whole));
    else if (c == QLatin1String("\\li"))
        style.setLeftMargin(RTFUtilities::TWIPSToInches(word.whole));
    else if (c == QLatin1String("\\ri"))
        style.setRightMargin(RTFUtilities::TWIPSToInches(word.whole));
    else if (c == QLatin1String("\\sl"))
        style.setLineSpacing(word.value / 240);
}

// Visits the reader's style table in its key order. paragraphs chooses keys that start with "s";
// otherwise keys that start with "cs" are chosen. Each definition's words are applied in order, so
// a later word of the same kind overrides an earlier one. For example, "\b \b0" leaves bold off.
template <typename Style>
std::vector<std::shared_ptr<Style>> extractStyles(const RTFReader& reader, bool paragraphs)
{
    std::vector<std::shared_ptr<Style>> result;
    const QMap<QString, QString>& table = reader.styleTable();
    for (auto entry = table.constBegin(); entry != table.constEnd(); ++entry) {
        const QString& key = entry.key();
        const bool selected = paragraphs ? key.startsWith(QLatin1Char('s')) : key.startsWith(QLatin1String("cs"));
        if (!selected)
            continue;
        // The key gets a backslash so that readWord can parse it like any control word. Key "s2"
        // becomes "\s2", which gives style number 2.
        const Word number = readWord(QLatin1Char('\\') + key);
        const RTFStyleDefinition definition = splitStyleDefinition(entry.value());

        // The name is unescaped in the reader's code page, so "\'hh" bytes decode as the document
        // meant them.
        auto style = std::make_shared<Style>(unescapeRTFName(definition.name, reader.getCodePage()));
        style->setStyleNumber(number.whole);
        result.push_back(style);
        for (const QString& token : definition.words) {
            const Word word = readWord(token);
            if (applyCharacterWord(reader, word, *style))
                continue;
            // Character styles never take paragraph words, so in a "\cs" entry "\qc" or "\sb" is
            // silently dropped.
            if constexpr (std::is_same_v<Style, RTFParagraphStyle>)
                applyParagraphWord(word, *style);
        }
    }
    return result;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A positive code page that RTFUtilities knows decodes the byte through its encoding. Zero,
// negative or unknown code pages fall through to convertEncoding with 0.
QString characterOfByte(int code, qint64 codePage)
{
    if (codePage > 0) {
        if (const TextEncoding* encoding = RTFUtilities::codePageToEncoding(codePage))
            return QString::fromUtf8(encoding->character(quint32(code)));
    }
    return QString::fromUtf8(RTFUtilities::convertEncoding(code, 0));
}

} // namespace

std::vector<std::shared_ptr<RTFCharacterStyle>> getCharacterStyles(const RTFReader& reader)
{
    return extractStyles<RTFCharacterStyle>(reader, false);
}

std::vector<std::shared_ptr<RTFParagraphStyle>> getParagraphStyles(const RTFReader& reader)
{
    return extractStyles<RTFParagraphStyle>(reader, true);
}

QString unescapeRTFName(const QString& name, qint64 codePage)
{
    if (!name.contains(QLatin1Char('\\')))
        return name;
    QString out;
    const qsizetype n = name.size();
    qint64 fallbackCount = 1; // characters after a \u that stand in for it
    qsizetype i = 0;
    // Skips one fallback character (a plain character or one "\'hh").
    const auto skipFallback = [&]() {
        // "\'" with any two following characters counts as one fallback, and so does any plain
        // character. A backslash of another kind returns false, which ends the skipping early so a
        // following word is not eaten.
        if (i + 3 < n && name[i] == QLatin1Char('\\') && name[i + 1] == QLatin1Char('\''))
            i += 4;
        else if (i < n && name[i] != QLatin1Char('\\'))
            ++i;
        else
            return false;
        return true;
    };
    while (i < n) {
        const QChar c = name[i];
        // A backslash that ends the name is kept as a literal character.
        if (c != QLatin1Char('\\') || i + 1 == n) {
            out += c;
            ++i;
            continue;
        }
        const QChar next = name[i + 1];
        if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
            out += next;
            i += 2;
        } else if (next == QLatin1Char('\'') && i + 3 < n && isHexDigit(name[i + 2]) && isHexDigit(name[i + 3])) {
            // "\'e9" reads as byte 0xE9 and is decoded in the code page.
            out += characterOfByte(name.mid(i + 2, 2).toInt(nullptr, 16), codePage);
            i += 4;
        } else if (next >= QLatin1Char('a') && next <= QLatin1Char('z')) {
            qsizetype end = i + 1;
            while (end < n && name[end] >= QLatin1Char('a') && name[end] <= QLatin1Char('z'))
                ++end;
            const QStringView letters = QStringView(name).mid(i + 1, end - i - 1);
            qsizetype digitsStart = end;
            if (end + 1 < n && name[end] == QLatin1Char('-') && name[end + 1].isDigit())
                ++end;
            while (end < n && name[end] >= QLatin1Char('0') && name[end] <= QLatin1Char('9'))
                ++end;
            const bool hasNumber = end > digitsStart;
            const double value = parameterValue(QStringView(name).mid(digitsStart, end - digitsStart));
            // A single space after the word is its delimiter and belongs to the word, not to the
            // name.
            if (end < n && name[end] == QLatin1Char(' '))
                ++end;
            i = end;
            if (letters == u"uc") {
                fallbackCount = truncatedInteger(value);
            } else if (letters == u"u" && hasNumber) {
                // A \u without its number is a word like any other: no text.
                qint64 code = truncatedInteger(value);
                if (code < 0)
                    code += 65536;
                out += QChar(char16_t(code & 0xFFFF));
                for (qint64 k = 0; k < fallbackCount && skipFallback(); ++k) {}
            }
            // Any other word inside a name carries no text.
        } else {
            // A backslash followed by anything else, such as a digit or a space, is kept. The
            // following character is then handled on its own pass.
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace orvanel::rtf
