// Case mappings and the caseless form, done in pieces so that a line of
// megabytes costs no more per character than a short entry.
#include "sorting/CaseMapping.h"

#include "sorting/AsciiText.h"

#include <QChar>

#include <algorithm>
#include <bitset>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace orvanel::sorting {

namespace {

// Short enough that Qt's growth inside one piece stays cheap, long enough
// that most entries are one piece.
constexpr qsizetype kPiece = 64;

// Composition pieces are at least this long and a text up to this long is
// composed in one call: finding a cut reads the table below character by
// character, which only pays once a text is several mapping pieces long.
constexpr qsizetype kCompositionPiece = 4 * kPiece;

// Longer than this, a piece of composition is put in canonical order here
// rather than by Qt.
constexpr qsizetype kLongPiece = 16 * kPiece;

// End of the piece that starts at `start`: kPiece units on, one less where
// that would part a surrogate pair.
qsizetype pieceEnd(QStringView text, qsizetype start)
{
    qsizetype end = std::min(text.size(), start + kPiece);
    if (end < text.size() && QChar::isHighSurrogate(text[end - 1].unicode())
        && QChar::isLowSurrogate(text[end].unicode()))
        --end;
    return end;
}

// Lone surrogates in [from, to) become U+FFFD; pairs stay.
void replaceLoneSurrogates(QString& text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            text[i] = QChar(QChar::ReplacementCharacter);
    }
}

// Qt's case mappings take each code point on its own (no context such as a
// final sigma), so mapping piece by piece gives the same text, but for one
// habit of Qt's: from the first character that changes on, a lone surrogate
// becomes U+FFFD, except high surrogates that end the text mapped. The pieces
// copy that for the whole text. Each piece is a named copy, as a temporary
// would be mapped in place.
template <typename Map>
QString mapInPieces(QStringView text, Map map)
{
    if (text.size() <= kPiece) {
        const QString copy = text.toString();
        return map(copy);
    }
    qsizetype keptTail = text.size();
    while (keptTail > 0 && QChar::isHighSurrogate(text[keptTail - 1].unicode()))
        --keptTail;
    QString out;
    out.reserve(text.size() + text.size() / 8 + 16);
    bool changing = false;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = pieceEnd(text, start);
        const qsizetype fixEnd = std::min(end, keptTail) - start;
        QString piece = text.sliced(start, end - start).toString();
        if (changing) {
            replaceLoneSurrogates(piece, 0, fixEnd);
            out.append(map(std::as_const(piece)));
        } else {
            QString mapped = map(std::as_const(piece));
            if (mapped != piece) {
                changing = true;
                // Qt kept the high surrogates that end this piece.
                qsizetype tail = piece.size();
                while (tail > 0 && QChar::isHighSurrogate(piece[tail - 1].unicode()))
                    --tail;
                if (tail < fixEnd) {
                    replaceLoneSurrogates(piece, tail, fixEnd);
                    mapped = map(std::as_const(piece));
                }
            }
            out.append(mapped);
        }
        start = end;
    }
    return out;
}

void appendCodePoint(QString& out, char32_t cp)
{
    if (QChar::requiresSurrogates(cp)) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

// The characters whose title case is more than one character: the full
// title-case mappings of the Unicode Character Database that hold in every
// language and context. Every other character's title case is QChar's
// one-to-one mapping. In code point order.
struct TitleExpansion {
    char16_t from;
    char16_t to[3];
};

constexpr TitleExpansion kTitleExpansions[] = {
    {0x00DF, {0x0053, 0x0073}},         // latin small letter sharp s
    {0x0149, {0x02BC, 0x004E}},         // latin small letter n preceded by apostrophe
    {0x01F0, {0x004A, 0x030C}},         // latin small letter j with caron
    {0x0390, {0x0399, 0x0308, 0x0301}}, // greek small letter iota with dialytika and tonos
    {0x03B0, {0x03A5, 0x0308, 0x0301}}, // greek small letter upsilon with dialytika and tonos
    {0x0587, {0x0535, 0x0582}},         // armenian small ligature ech yiwn
    {0x1E96, {0x0048, 0x0331}},         // latin small letter h with line below
    {0x1E97, {0x0054, 0x0308}},         // latin small letter t with diaeresis
    {0x1E98, {0x0057, 0x030A}},         // latin small letter w with ring above
    {0x1E99, {0x0059, 0x030A}},         // latin small letter y with ring above
    {0x1E9A, {0x0041, 0x02BE}},         // latin small letter a with right half ring
    {0x1F50, {0x03A5, 0x0313}},         // greek small letter upsilon with psili
    {0x1F52, {0x03A5, 0x0313, 0x0300}}, // greek small letter upsilon with psili and varia
    {0x1F54, {0x03A5, 0x0313, 0x0301}}, // greek small letter upsilon with psili and oxia
    {0x1F56, {0x03A5, 0x0313, 0x0342}}, // greek small letter upsilon with psili and perispomeni
    {0x1FB2, {0x1FBA, 0x0345}},         // greek small letter alpha with varia and ypogegrammeni
    {0x1FB4, {0x0386, 0x0345}},         // greek small letter alpha with oxia and ypogegrammeni
    {0x1FB6, {0x0391, 0x0342}},         // greek small letter alpha with perispomeni
    {0x1FB7, {0x0391, 0x0342, 0x0345}}, // greek small letter alpha with perispomeni and ypogegrammeni
    {0x1FC2, {0x1FCA, 0x0345}},         // greek small letter eta with varia and ypogegrammeni
    {0x1FC4, {0x0389, 0x0345}},         // greek small letter eta with oxia and ypogegrammeni
    {0x1FC6, {0x0397, 0x0342}},         // greek small letter eta with perispomeni
    {0x1FC7, {0x0397, 0x0342, 0x0345}}, // greek small letter eta with perispomeni and ypogegrammeni
    {0x1FD2, {0x0399, 0x0308, 0x0300}}, // greek small letter iota with dialytika and varia
    {0x1FD3, {0x0399, 0x0308, 0x0301}}, // greek small letter iota with dialytika and oxia
    {0x1FD6, {0x0399, 0x0342}},         // greek small letter iota with perispomeni
    {0x1FD7, {0x0399, 0x0308, 0x0342}}, // greek small letter iota with dialytika and perispomeni
    {0x1FE2, {0x03A5, 0x0308, 0x0300}}, // greek small letter upsilon with dialytika and varia
    {0x1FE3, {0x03A5, 0x0308, 0x0301}}, // greek small letter upsilon with dialytika and oxia
    {0x1FE4, {0x03A1, 0x0313}},         // greek small letter rho with psili
    {0x1FE6, {0x03A5, 0x0342}},         // greek small letter upsilon with perispomeni
    {0x1FE7, {0x03A5, 0x0308, 0x0342}}, // greek small letter upsilon with dialytika and perispomeni
    {0x1FF2, {0x1FFA, 0x0345}},         // greek small letter omega with varia and ypogegrammeni
    {0x1FF4, {0x038F, 0x0345}},         // greek small letter omega with oxia and ypogegrammeni
    {0x1FF6, {0x03A9, 0x0342}},         // greek small letter omega with perispomeni
    {0x1FF7, {0x03A9, 0x0342, 0x0345}}, // greek small letter omega with perispomeni and ypogegrammeni
    {0xFB00, {0x0046, 0x0066}},         // latin small ligature ff
    {0xFB01, {0x0046, 0x0069}},         // latin small ligature fi
    {0xFB02, {0x0046, 0x006C}},         // latin small ligature fl
    {0xFB03, {0x0046, 0x0066, 0x0069}}, // latin small ligature ffi
    {0xFB04, {0x0046, 0x0066, 0x006C}}, // latin small ligature ffl
    {0xFB05, {0x0053, 0x0074}},         // latin small ligature long s t
    {0xFB06, {0x0053, 0x0074}},         // latin small ligature st
    {0xFB13, {0x0544, 0x0576}},         // armenian small ligature men now
    {0xFB14, {0x0544, 0x0565}},         // armenian small ligature men ech
    {0xFB15, {0x0544, 0x056B}},         // armenian small ligature men ini
    {0xFB16, {0x054E, 0x0576}},         // armenian small ligature vew now
    {0xFB17, {0x0544, 0x056D}},         // armenian small ligature men xeh
};

static_assert(std::is_sorted(std::begin(kTitleExpansions), std::end(kTitleExpansions),
                             [](const TitleExpansion& a, const TitleExpansion& b) { return a.from < b.from; }));

// Full case folding of an upper-case text. Once upper-cased, only "ẞ" and
// "İ" have a full folding other than their simple one (QChar's). A lone
// surrogate counts as U+FFFD, which Qt's case changes may turn it into.
void appendFolded(QString& out, char32_t cp)
{
    if (QChar::isSurrogate(cp)) {
        out.append(QChar(QChar::ReplacementCharacter));
        return;
    }
    switch (cp) {
    case 0x1E9E: out.append(QLatin1String("ss")); return;
    case 0x0130:
        out.append(QLatin1Char('i'));
        out.append(QChar(char16_t(0x0307)));
        return;
    default: appendCodePoint(out, QChar::toCaseFolded(cp)); return;
    }
}

// Characters before which a text may be cut for composition: starters that
// no canonical decomposition has after its first place (so nothing before
// them composes with them, as a Hangul vowel or an Indic length mark would)
// and that do not themselves decompose to a combining mark first.
// Reordering never crosses a starter.
using CodePointSet = std::bitset<QChar::LastValidCodePoint + 1>;

const CodePointSet& compositionCuts()
{
    static const CodePointSet* const cuts = [] {
        auto laterPart = std::make_unique<CodePointSet>();
        auto decomposesToMark = std::make_unique<CodePointSet>();
        for (char32_t cp = 0; cp <= QChar::LastValidCodePoint; ++cp) {
            if (QChar::decompositionTag(cp) != QChar::Canonical)
                continue;
            const QString parts = QChar::decomposition(cp);
            bool first = true;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                char32_t part = parts[i].unicode();
                if (QChar::isHighSurrogate(part) && i + 1 < parts.size()) {
                    part = QChar::surrogateToUcs4(char16_t(part), parts[i + 1].unicode());
                    ++i;
                }
                if (first && QChar::combiningClass(part) != 0)
                    decomposesToMark->set(cp);
                if (!first)
                    laterPart->set(part);
                first = false;
            }
        }
        // Made once and kept for the program's life.
        auto result = new CodePointSet;
        for (char32_t cp = 0; cp <= QChar::LastValidCodePoint; ++cp)
            (*result)[cp] = !QChar::isSurrogate(cp) && QChar::combiningClass(cp) == 0 && !(*laterPart)[cp]
                            && !(*decomposesToMark)[cp];
        return result;
    }();
    return *cuts;
}

// Whether a piece may start at position i; never inside a surrogate pair
// nor at a lone surrogate.
bool cutBefore(const QString& text, qsizetype i, const CodePointSet& cuts)
{
    const char16_t c = text[i].unicode();
    if (!QChar::isSurrogate(c))
        return cuts[c];
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return cuts[QChar::surrogateToUcs4(c, text[i + 1].unicode())];
    return false;
}

QString composedPiece(QStringView piece)
{
    // Below U+0300 every character is already in its composed form.
    bool plain = true;
    for (QChar c : piece)
        if (c.unicode() >= 0x300) {
            plain = false;
            break;
        }
    const QString copy = piece.toString();
    return plain ? copy : copy.normalized(QString::NormalizationForm_C);
}

// Canonical decomposition of one code point, all the way down.
void appendDecomposed(std::vector<char32_t>& out, char32_t cp)
{
    if (QChar::decompositionTag(cp) != QChar::Canonical) {
        out.push_back(cp);
        return;
    }
    const QString parts = QChar::decomposition(cp);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        char32_t part = parts[i].unicode();
        if (QChar::isHighSurrogate(part) && i + 1 < parts.size() && parts[i + 1].isLowSurrogate())
            part = QChar::surrogateToUcs4(char16_t(part), parts[++i].unicode());
        appendDecomposed(out, part);
    }
}

// A piece that starts at a cut and runs on for thousands of combining marks.
// Qt puts such a run in canonical order by swapping neighbours, which takes
// time that grows with the square of its length once the marks' classes are
// mixed. Decomposing and ordering it here (a stable sort by class) leaves Qt
// only the composition, which is quick on an ordered text: only the starter
// at the front can take marks in, nothing after it is the first part of a
// composition, and a chain of compositions is a few characters long.
QString composedLongPiece(QStringView piece)
{
    std::vector<char32_t> decomposed;
    decomposed.reserve(size_t(piece.size()) + 8);
    for (qsizetype i = 0; i < piece.size(); ++i) {
        char32_t cp = piece[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < piece.size() && piece[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), piece[++i].unicode());
        appendDecomposed(decomposed, cp);
    }
    const auto byClass = [](char32_t a, char32_t b) { return QChar::combiningClass(a) < QChar::combiningClass(b); };
    for (auto run = decomposed.begin(); run != decomposed.end();) {
        if (QChar::combiningClass(*run) == 0) {
            ++run;
            continue;
        }
        const auto runEnd =
            std::find_if(run, decomposed.end(), [](char32_t cp) { return QChar::combiningClass(cp) == 0; });
        std::stable_sort(run, runEnd, byClass);
        run = runEnd;
    }
    QString ordered;
    ordered.reserve(qsizetype(decomposed.size()) + 8);
    for (char32_t cp : decomposed)
        appendCodePoint(ordered, cp);
    return ordered.normalized(QString::NormalizationForm_C);
}

} // namespace

QString upperCase(QStringView text)
{
    return mapInPieces(text, [](const QString& piece) { return piece.toUpper(); });
}

QString lowerCase(QStringView text)
{
    return mapInPieces(text, [](const QString& piece) { return piece.toLower(); });
}

QString titleCase(QStringView character)
{
    if (character.isEmpty())
        return QString();
    const char16_t first = character[0].unicode();
    QString out;
    if (character.size() == 2 && QChar::isHighSurrogate(first) && character[1].isLowSurrogate()) {
        appendCodePoint(out, QChar::toTitleCase(QChar::surrogateToUcs4(first, character[1].unicode())));
        return out;
    }
    if (QChar::isSurrogate(first))
        return character.toString();
    const auto expansion = std::lower_bound(std::begin(kTitleExpansions), std::end(kTitleExpansions), first,
                                            [](const TitleExpansion& e, char16_t c) { return e.from < c; });
    if (expansion != std::end(kTitleExpansions) && expansion->from == first) {
        for (char16_t unit : expansion->to)
            if (unit != 0)
                out.append(QChar(unit));
    } else {
        appendCodePoint(out, QChar::toTitleCase(char32_t(first)));
    }
    return out;
}

QString canonicallyComposed(const QString& text)
{
    const auto firstCombining = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x300; });
    if (firstCombining == text.end())
        return text;
    if (text.size() <= kCompositionPiece)
        return composedPiece(text);
    const auto& cuts = compositionCuts();
    QString out;
    out.reserve(text.size());
    // Everything before the first character at or above U+0300 is composed
    // already; the rest goes in pieces that end before a cut character.
    qsizetype start = std::max<qsizetype>(0, (firstCombining - text.begin()) - 1);
    while (start > 0 && !cutBefore(text, start, cuts))
        --start;
    out.append(QStringView(text).left(start));
    while (start < text.size()) {
        const qsizetype least = std::min(text.size(), start + kCompositionPiece);
        qsizetype end = least;
        while (end < text.size() && !cutBefore(text, end, cuts))
            ++end;
        if (end - start > kLongPiece) {
            // A long run without a cut: the short stretch before its last
            // cut goes as usual, then the run alone, from that cut on.
            qsizetype lastCut = least;
            while (lastCut > start && !cutBefore(text, lastCut, cuts))
                --lastCut;
            if (lastCut > start)
                end = lastCut;
        }
        const QStringView piece = QStringView(text).sliced(start, end - start);
        out.append(piece.size() > kLongPiece ? composedLongPiece(piece) : composedPiece(piece));
        start = end;
    }
    return out;
}

QString caselessForm(QStringView text)
{
    if (isAsciiText(text)) {
        QString out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = QChar(asciiLower(text[i].unicode()));
        return out;
    }
    QString folded;
    folded.reserve(text.size() + 8);
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = pieceEnd(text, start);
        const QString piece = text.sliced(start, end - start).toString();
        const QString upper = piece.toUpper();
        for (qsizetype i = 0; i < upper.size(); ++i) {
            char32_t cp = upper[i].unicode();
            if (QChar::isHighSurrogate(cp) && i + 1 < upper.size() && upper[i + 1].isLowSurrogate())
                cp = QChar::surrogateToUcs4(char16_t(cp), upper[++i].unicode());
            appendFolded(folded, cp);
        }
        start = end;
    }
    return canonicallyComposed(folded);
}

} // namespace orvanel::sorting
