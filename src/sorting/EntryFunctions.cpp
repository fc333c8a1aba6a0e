// The per-entry functions of a sort. Each has a plain-ASCII fast path, since a
// sort of a million entries calls them a million times.
#include "sorting/EntryFunctions.h"

#include "sorting/AsciiText.h"
#include "sorting/CaseMapping.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace orvanel::sorting {

namespace {

// Length in QChars of the code point starting at position i.
qsizetype codePointLength(QStringView text, qsizetype i)
{
    if (QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
        && QChar::isLowSurrogate(text[i + 1].unicode()))
        return 2;
    return 1;
}

// The capitalisation rules, applied to an entry with non-ASCII characters:
// words are parted by white space, and the first character of each takes its
// title case ("ﬁsh" -> "Fish", "ǆungla" -> "ǅungla"), the rest lower case.
QString capitaliseFirstOfWords(QStringView entry)
{
    QString out;
    out.reserve(entry.size());
    qsizetype i = 0;
    while (i < entry.size()) {
        if (entry[i].isSpace()) {
            out.append(entry[i]);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < entry.size() && !entry[end].isSpace())
            ++end;
        const qsizetype first = codePointLength(entry, i);
        out.append(titleCase(entry.mid(i, first)));
        out.append(lowerCase(entry.mid(i + first, end - i - first)));
        i = end;
    }
    return out;
}

// The same for the entry's first character alone: "ﬁsh ﬂy" -> "Fish ﬂy".
QString capitaliseFirstCharacter(QStringView entry)
{
    if (entry.isEmpty())
        return QString();
    const qsizetype first = codePointLength(entry, 0);
    return titleCase(entry.left(first)) + lowerCase(entry.mid(first));
}

} // namespace

QString normalisePrefixText(const QString& ignoreprefix)
{
    QString text = ignoreprefix;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList prefixList(const QString& ignoreprefix)
{
    if (ignoreprefix.isEmpty())
        return {};
    return normalisePrefixText(ignoreprefix).split(QLatin1Char('\n'));
}

QStringView stripprefix(QStringView entry, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes) {
        const qsizetype n = prefix.size();
        // The cheap test first: the character after the prefix must be a space.
        if (entry.size() > n && entry[n] == u' ' && entry.left(n).compare(prefix, Qt::CaseInsensitive) == 0)
            return entry.mid(n + 1);
    }
    return entry;
}

bool isNumericCharacter(char32_t codePoint) { return codePoint >= U'0' && codePoint <= U'9'; }

bool isNumericCharacter(QStringView character) { return character.size() == 1 && isAsciiDigit(character[0].unicode()); }

bool isNumericText(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isAsciiSpace(text[i].unicode()))
        ++i;
    while (end > i && isAsciiSpace(text[end - 1].unicode()))
        --end;
    // Each run of digits (whole part, fraction, exponent) and each sign is
    // read alike; both step past what they read.
    auto sign = [&] {
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            ++i;
    };
    auto digitRun = [&] {
        const qsizetype from = i;
        while (i < end && isAsciiDigit(text[i].unicode()))
            ++i;
        return i - from;
    };
    sign();
    qsizetype digits = digitRun();
    if (i < end && text[i] == u'.') {
        ++i;
        digits += digitRun();
    }
    if (digits == 0)
        return false;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        sign();
        if (digitRun() == 0)
            return false;
    }
    return i == end;
}

QString zeropad(QStringView run)
{
    if (run.size() >= kPadWidth)
        return run.toString();
    return QString(kPadWidth - run.size(), QLatin1Char('0')) + run.toString();
}

QString padthis(QStringView text, bool smartsort)
{
    if (!smartsort)
        return text.toString();
    QString out;
    out.reserve(text.size() + kPadWidth);
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool digit = i < text.size() && isAsciiDigit(text[i].unicode());
        if (digit) {
            if (runStart < 0)
                runStart = i;
            continue;
        }
        if (runStart >= 0) {
            out.append(zeropad(text.mid(runStart, i - runStart)));
            runStart = -1;
        }
        if (i < text.size())
            out.append(text[i]);
    }
    return out;
}

QString sortKey(QStringView entry, const QStringList& prefixes, bool smartsort)
{
    return lowerCase(padthis(stripprefix(entry, prefixes), smartsort));
}

namespace {
void appendAsciiFormOfPiece(std::string& out, QStringView piece);
} // namespace

void appendAsciiForm(std::string& out, QStringView key)
{
    if (isAsciiText(key)) {
        for (QChar c : key)
            out.push_back(char(asciiLower(c.unicode())));
        return;
    }
    // Qt's normalisation of one text takes time that grows with the square
    // of its length (a long line would stall the sort for minutes), so the
    // key goes in short pieces. That gives the same bytes: lower case and
    // NFKD map each code point on its own, and the combining marks that
    // decomposition reorders across characters are all dropped. 256 units
    // hold nearly every key whole, and a piece that long still normalises
    // quickly.
    constexpr qsizetype kPiece = 256;
    for (qsizetype start = 0; start < key.size();) {
        qsizetype end = std::min(key.size(), start + kPiece);
        if (end < key.size() && QChar::isHighSurrogate(key[end - 1].unicode())
            && QChar::isLowSurrogate(key[end].unicode()))
            --end;
        appendAsciiFormOfPiece(out, key.mid(start, end - start));
        start = end;
    }
}

namespace {

void appendAsciiFormOfPiece(std::string& out, QStringView piece)
{
    const QString decomposed = lowerCase(piece).normalized(QString::NormalizationForm_KD);
    for (qsizetype i = 0; i < decomposed.size();) {
        const qsizetype length = codePointLength(decomposed, i);
        const char32_t cp =
            length == 2 ? QChar::surrogateToUcs4(decomposed[i], decomposed[i + 1]) : char32_t(decomposed[i].unicode());
        i += length;
        if (cp < 0x80) {
            out.push_back(char(asciiLower(char16_t(cp))));
            continue;
        }
        switch (QChar::category(cp)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing: continue;
        default: break;
        }
        switch (cp) {
        case U'œ':
        case U'Œ': out.append("oe"); break;
        case U'æ':
        case U'Æ': out.append("ae"); break;
        case U'ß':
        case U'ẞ': out.append("ss"); break;
        default: out.push_back('?'); break;
        }
    }
}

} // namespace

QString asciiForm(QStringView key)
{
    std::string bytes;
    appendAsciiForm(bytes, key);
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

qsizetype writeCaseChanged(QChar* out, QStringView entry, int casechange)
{
    const auto change = static_cast<CaseChange>(casechange);
    if (change == CaseChange::NoCase || casechange < 0 || casechange > 4) {
        if (out && !entry.isEmpty())
            std::memcpy(out, entry.data(), size_t(entry.size()) * sizeof(QChar));
        return entry.size();
    }
    if (!isAsciiText(entry)) {
        const QString changed = docasechange(entry, casechange);
        if (out && !changed.isEmpty())
            std::memcpy(out, changed.constData(), size_t(changed.size()) * sizeof(QChar));
        return changed.size();
    }
    if (!out)
        return entry.size();
    bool wordStart = true;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const char16_t c = entry[i].unicode();
        char16_t changed = c;
        switch (change) {
        case CaseChange::AllLowerCase: changed = asciiLower(c); break;
        case CaseChange::AllUpperCase: changed = asciiUpper(c); break;
        case CaseChange::CapitalizeEachWord:
            changed = wordStart ? asciiUpper(c) : asciiLower(c);
            wordStart = isAsciiSpace(c);
            break;
        case CaseChange::CapitalizeFirstWord: changed = i == 0 ? asciiUpper(c) : asciiLower(c); break;
        case CaseChange::NoCase: break;
        }
        out[i] = QChar(changed);
    }
    return entry.size();
}

QString docasechange(QStringView entry, int casechange)
{
    if (isAsciiText(entry)) {
        QString out(entry.size(), Qt::Uninitialized);
        writeCaseChanged(out.data(), entry, casechange);
        return out;
    }
    switch (static_cast<CaseChange>(casechange)) {
    case CaseChange::AllLowerCase: return lowerCase(entry);
    case CaseChange::AllUpperCase: return upperCase(entry);
    case CaseChange::CapitalizeEachWord: return capitaliseFirstOfWords(entry);
    case CaseChange::CapitalizeFirstWord: return capitaliseFirstCharacter(entry);
    case CaseChange::NoCase: break;
    }
    return entry.toString();
}

int indexWidth(qsizetype rowCount)
{
    int width = 1;
    for (qsizetype rest = rowCount; rest >= 10; rest /= 10)
        ++width;
    return width;
}

qsizetype writeIndexzeropad(QChar* out, qsizetype n, int width)
{
    int digits = 1;
    for (qsizetype rest = n; rest >= 10; rest /= 10)
        ++digits;
    const int length = std::max(width, digits);
    if (out) {
        qsizetype rest = n;
        for (int i = length - 1; i >= 0; --i, rest /= 10)
            out[i] = QChar(char16_t(u'0' + rest % 10));
        out[length] = QLatin1Char('.');
        out[length + 1] = QLatin1Char(' ');
    }
    return length + 2;
}

QString indexzeropad(qsizetype n, qsizetype rowCount, bool addindexno)
{
    if (!addindexno)
        return QString();
    const int width = indexWidth(rowCount);
    QString out(writeIndexzeropad(nullptr, n, width), Qt::Uninitialized);
    writeIndexzeropad(out.data(), n, width);
    return out;
}

QStringView firstCharacter(QStringView text)
{
    if (text.isEmpty())
        return text;
    return text.left(codePointLength(text, 0));
}

namespace {

// Latin letters outside ASCII are common in lists; their ASCII forms and
// case-folded forms are worked out once. Both rules map each code point on
// its own (NFKD decomposes each character by itself, and the marks it
// reorders are dropped; the caseless form of each of these characters
// begins with a letter nothing composes onto, so composition never joins
// two of them), so a table gives the same answer as the whole text.
constexpr char32_t kTableFirst = 0x80;
constexpr char32_t kTableEnd = 0x250;

struct CodePointForms {
    std::string ascii;
    std::u16string folded;
};

const std::array<CodePointForms, kTableEnd - kTableFirst>& latinForms()
{
    static const auto table = [] {
        std::array<CodePointForms, kTableEnd - kTableFirst> forms;
        for (char32_t cp = kTableFirst; cp < kTableEnd; ++cp) {
            const QString text = QString::fromUcs4(&cp, 1);
            CodePointForms& entry = forms[cp - kTableFirst];
            appendAsciiForm(entry.ascii, text);
            const QString folded = caselessForm(text);
            entry.folded.assign(reinterpret_cast<const char16_t*>(folded.utf16()), size_t(folded.size()));
        }
        return forms;
    }();
    return table;
}

constexpr std::uint64_t kFnvOffset = FoldedHasher::kOffset;
constexpr std::uint64_t kFnvPrime = FoldedHasher::kPrime;

std::uint64_t finishHash(std::uint64_t hash)
{
    // Spread the bits so that both the low and the high ones are usable.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 32;
    return hash;
}

// Length of the first letter of a text: its first code point and the
// combining marks after it ("J" and a caron).
qsizetype firstLetterLength(QStringView text)
{
    if (text.isEmpty())
        return 0;
    qsizetype end = codePointLength(text, 0);
    while (end < text.size()) {
        const qsizetype length = codePointLength(text, end);
        const char32_t cp =
            length == 2 ? QChar::surrogateToUcs4(text[end], text[end + 1]) : char32_t(text[end].unicode());
        if (!QChar::isMark(cp))
            break;
        end += length;
    }
    return end;
}

} // namespace

QString headerLetter(QStringView stripped)
{
    const QStringView first = firstCharacter(stripped);
    if (first.size() == 1 && first[0].unicode() < 0x80)
        return QString(QChar(asciiUpper(first[0].unicode())));
    // A character that stands for several letters ("ß" and "ẞ" for "ss", "ﬁ"
    // for "fi", "ŉ" for "ʼn") is listed under the first of them, the letter it
    // sorts under, in upper case: "S", "F", "ʼ". Taken from its caseless form,
    // so that no case change moves it: "ß", "ẞ" and "SS" are all under "S".
    QString general;
    QStringView folded;
    if (first.size() == 1 && first[0].unicode() < kTableEnd) {
        folded = latinForms()[first[0].unicode() - kTableFirst].folded;
    } else {
        general = caselessForm(first);
        folded = general;
    }
    const qsizetype letter = firstLetterLength(folded);
    if (letter < folded.size())
        return upperCase(folded.left(letter));
    return upperCase(first);
}

QString headerLetter(QStringView stripped, bool accentsort)
{
    const QStringView first = firstCharacter(stripped);
    if (accentsort && !first.isEmpty() && first[0].unicode() >= 0x80) {
        // The same ASCII form the row's key begins with (appendCompareKey).
        std::string general;
        std::string_view ascii;
        if (first.size() == 1 && first[0].unicode() < kTableEnd) {
            ascii = latinForms()[first[0].unicode() - kTableFirst].ascii;
        } else {
            appendAsciiForm(general, first);
            ascii = general;
        }
        if (!ascii.empty() && isAsciiLetterOrDigit(char16_t(ascii.front())))
            return QString(QChar(asciiUpper(char16_t(ascii.front()))));
    }
    return headerLetter(stripped);
}

bool equalsDisplayText(QStringView entry, QStringView earlier, int casechange)
{
    // While both texts are ASCII they fold by lowering, whatever the case
    // change (it changes letter case only): a difference there settles it.
    const qsizetype common = std::min(entry.size(), earlier.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const char16_t a = entry[i].unicode();
        const char16_t b = earlier[i].unicode();
        if (a >= 0x80 || b >= 0x80)
            break;
        if (a != b && asciiLower(a) != asciiLower(b))
            return false;
    }
    if (i == common) {
        if (entry.size() == earlier.size())
            return true;
        if (isAsciiText(entry.size() > earlier.size() ? entry.mid(common) : earlier.mid(common)))
            return false;
    }
    const QString display =
        casechange == int(CaseChange::NoCase) ? earlier.toString() : docasechange(earlier, casechange);
    return caselessForm(entry) == caselessForm(display);
}

bool FoldedHasher::addLatin(char16_t c)
{
    if (c >= kTableEnd)
        return false;
    for (char16_t unit : latinForms()[c - kTableFirst].folded)
        hash_ = (hash_ ^ unit) * kFnvPrime;
    return true;
}

std::uint64_t FoldedHasher::finish() const { return finishHash(hash_); }

std::uint64_t foldedHash(QStringView text)
{
    const auto& table = latinForms();
    std::uint64_t hash = kFnvOffset;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            hash = (hash ^ asciiLower(c)) * kFnvPrime;
        } else if (c < kTableEnd) {
            for (char16_t unit : table[c - kTableFirst].folded)
                hash = (hash ^ unit) * kFnvPrime;
        } else {
            hash = kFnvOffset;
            const QString folded = caselessForm(text);
            for (QChar unit : folded)
                hash = (hash ^ unit.unicode()) * kFnvPrime;
            break;
        }
    }
    return finishHash(hash);
}

namespace {

// UTF-8, except that a lone surrogate is written as its own value in the
// three-byte form instead of becoming U+FFFD: byte order stays code-point
// order and two different texts never get the same bytes.
void appendCodePointBytes(std::string& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xc0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xe0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(char(0xf0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(char(0x80 | (cp & 0x3f)));
        }
    }
}

} // namespace

void appendCompareKey(std::string& out, QStringView stripped, bool smartsort, bool accentsort)
{
    const std::size_t start = out.size();
    const auto& table = latinForms();
    std::size_t runStart = std::string::npos;
    auto flush = [&] {
        if (runStart == std::string::npos)
            return;
        const std::size_t run = out.size() - runStart;
        if (run < std::size_t(kPadWidth))
            out.insert(runStart, std::size_t(kPadWidth) - run, '0');
        runStart = std::string::npos;
    };
    for (QChar qc : stripped) {
        const char16_t c = qc.unicode();
        if (smartsort && isAsciiDigit(c)) {
            if (runStart == std::string::npos)
                runStart = out.size();
            out.push_back(char(c));
            continue;
        }
        flush();
        if (c < 0x80) {
            out.push_back(char(asciiLower(c)));
        } else if (accentsort && c < kTableEnd) {
            out.append(table[c - kTableFirst].ascii);
        } else {
            // Everything else takes the general path over the whole key.
            out.resize(start);
            const QString key = lowerCase(padthis(stripped, smartsort));
            if (accentsort)
                appendAsciiForm(out, key);
            else
                appendCodePointBytes(out, key);
            return;
        }
    }
    flush();
}

} // namespace orvanel::sorting
