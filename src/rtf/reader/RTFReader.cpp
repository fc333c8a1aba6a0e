// The reader object and its parse pipeline: the normalising passes over the
// raw text (binary runs, symbol fields, line ends, ignorable groups), the
// split into header and document parts, the header tables and the document
// groups. Every pass is one forward scan; none recurses on the input's nesting.
#include "rtf/reader/RTFReader.h"

#include "rtf/reader/RTFText.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace orvanel::rtf {

using namespace text;

const char* const RTFReader::kCommandPattern = R"(((\\\*)?\\[a-zA-Z]+)((-?[0-9]+)? ?))";
const char* const RTFReader::kTextPattern =
    R"(((\\\*)?\\[a-z]+(-?[0-9]+)? ?)|(\\\\)|(\\\{)|(\\\})|(\{)|(\})|(\\'[a-fA-F0-9][a-fA-F0-9])|(\\\~)|(\\\_)|(\\\-))";

RTFReader::RTFReader(bool applyStylesFlag, platform::PictureDecoder* pictures)
    : applyStyles(applyStylesFlag)
    , pictureDecoder_(pictures)
{
    createParsers();
    createCommandDictionary();
    currentParagraphAttributes = std::make_unique<RTFParagraphAttributes>();
    currentStyleAttributes = std::make_shared<RTFStyleAttributes>();
    documentAttributes = std::make_unique<RTFDocumentAttributes>();
    styleAttributes.push_back({currentStyleAttributes, 1});
    for (const char* word :
         {"\\header", "\\footer", "\\headerl", "\\headerr", "\\headerf", "\\footerl", "\\footerr", "\\footerf"})
        addSkipGroup(word);
}

RTFReader::~RTFReader() = default;

void RTFReader::AddPicture(const platform::DecodedPicture&) {}
void RTFReader::CommandSegment(QByteArrayView, QByteArrayView) {}
void RTFReader::EndOfParsing(const RTFDocumentAttributes&) {}
void RTFReader::EscapedCharacter(QByteArrayView) {}
void RTFReader::GroupEnd() {}
void RTFReader::GroupStart() {}
void RTFReader::HyphenationPoint() {}
void RTFReader::InfoGroupSegment(QByteArrayView) {}
void RTFReader::NewParagraph() {}
void RTFReader::LineBreak() {}
void RTFReader::NonbreakingHyphen() {}
void RTFReader::NonbreakingSpace() {}
void RTFReader::SkippedGroup(QByteArrayView) {}
void RTFReader::StartOfParsing() {}
void RTFReader::TextSegment(QByteArrayView) {}

void RTFReader::createParsers()
{
    parserCommand.setPattern(QString::fromLatin1(kCommandPattern));
    parserText.setPattern(QString::fromLatin1(kTextPattern));
}

void RTFReader::addSkipGroup(const QByteArray& word) { skipGroups.insert(word, QByteArray()); }

void RTFReader::reset()
{
    header.clear();
    document = QByteArrayView();
    normalisedText_.clear();
    processedText_.clear();
    colors.clear();
    headerGroups.clear();
    fonts.clear();
    styles.clear();
    styleDefinitions_.clear();
    resolvedStyles_.clear();
    // State of one scan that must not leak from an earlier parse.
    lastTokenOpenedGroup_ = false;
    pendingLeadByte_ = -1;
    pendingHighSurrogate_ = 0;
    pendingCellSeparator_ = false;
    pendingParagraphEnd_ = false;
    tableParagraph_ = false;
    groupOpenings_.clear();
    unclosedOpenings_.clear();
    unclosedKnown_ = false;
    pictureData_.clear();
    lastText = QByteArrayView(); // it pointed into the previous parse's text
}

void RTFReader::parse(const QString& rtf) { parseText(rtf.toUtf8()); }

void RTFReader::parseBytes(QByteArrayView rtf)
{
    // The passes read the caller's bytes in place; the first pass that
    // changes something makes the reader's own copy (parseText).
    parseText(QByteArray::fromRawData(rtf.data(), rtf.size()), true);
}

void RTFReader::parseText(QByteArray rtf, bool borrowed)
{
    reset();

    // Each pass reads the text before it in place and makes a new text only
    // when it has something to change; the buffer of the last pass that did
    // is the reader's own.
    QByteArrayView text(rtf);
    QByteArray owned;
    const auto adopt = [&](QByteArray&& changed) {
        owned = std::exchange(changed, QByteArray());
        text = owned;
        rtf.clear(); // nothing points into the input any more
    };
    // A byte-order mark in front of the file is no part of the document.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QByteArray changed;
    if (convertBinaryCommands(text, changed))
        adopt(std::move(changed));
    text = trimmed(text);
    if (makeSubsitutions(text, changed))
        adopt(std::move(changed));
    if (removeReturns(text, changed))
        adopt(std::move(changed));
    if (owned.isNull()) {
        // Nothing changed the input: the reader keeps text of its own, as
        // the header and document outlive the call.
        if (borrowed) {
            owned = text.toByteArray();
            text = owned;
        } else {
            owned = std::move(rtf); // the view stays on the same bytes
        }
    }
    normalisedText_ = std::move(owned);
    StartOfParsing();

    // The braces of the outermost group go; a text that lacks them keeps its
    // first and last characters.
    QByteArrayView inner = text;
    if (!inner.isEmpty() && inner.front() == '{')
        inner = inner.sliced(1);
    if (!inner.isEmpty() && inner.back() == '}' && !isEscaped(inner, inner.size() - 1))
        inner.chop(1);
    if (containsCommentGroup(inner)) {
        normalisedText_ = stripCommentGroups(inner);
        inner = normalisedText_;
    }
    parseHeaderAndDocument(inner);
    parseHeader();
    parseDocument();
    EndOfParsing(*documentAttributes);
}

// ---------------------------------------------------------------------------
// Normalising passes

bool RTFReader::isBinCommand(QByteArrayView text, qsizetype p, QByteArrayView& digits)
{
    digits = QByteArrayView();
    qsizetype q = p - 1;
    while (q >= 0 && text[q] == '\f')
        --q;
    if (q < 0 || text[q] == '\\')
        return false;
    qsizetype e = p + 4;
    while (e < text.size() && isDigit(text[e]))
        ++e;
    digits = text.sliced(p + 4, e - (p + 4));
    return integerValue(digits) > 0;
}

namespace {

// The first "\bin" (in any case) at or after from; n when there is none.
qsizetype findBinWord(QByteArrayView text, qsizetype from)
{
    const qsizetype p = indexOfNoCase(text, "\\bin", from);
    return p < 0 ? text.size() : p;
}

} // namespace

bool RTFReader::convertBinaryCommands(QByteArrayView text, QByteArray& out) const
{
    const qsizetype n = text.size();
    qsizetype p = findBinWord(text, 0);
    qsizetype last = 0;
    bool converted = false;
    QByteArray result;
    while (p < n) {
        QByteArrayView digits;
        if (isBinCommand(text, p, digits)) {
            if (!converted)
                result.reserve(text.size() * 2);
            converted = true;
            result.append(text.sliced(last, p - last));
            const qsizetype start = p + 4 + digits.size() + 1;
            const qint64 count = integerValue(digits);
            const qsizetype available = std::max<qsizetype>(0, n - std::min(start, n));
            const qsizetype take = count < available ? qsizetype(count) : available;
            result.append(' ');
            if (take > 0)
                result.append(RTFUtilities::binaryToHex(text.sliced(start, take)));
            if (count >= available) {
                last = n;
                break;
            }
            p = start + take;
            last = p;
        } else {
            p += 4;
        }
        p = findBinWord(text, p);
    }
    if (!converted)
        return false;
    if (last < n)
        result.append(text.sliced(last));
    out = std::move(result);
    return true;
}

bool RTFReader::makeSubsitutions(QByteArrayView text, QByteArray& result) const
{
    static constexpr QByteArrayView fieldStart("{\\*\\fldinst");
    static constexpr QByteArrayView resultStart("{\\fldrslt");
    qsizetype p = indexOfNoCase(text, fieldStart);
    if (p < 0)
        return false;
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    qsizetype copied = 0;
    // The first "}", blanks, "{\fldrslt" after the instruction. A later field
    // can only find the same or a later one, so when there is none the scan
    // ends: the pass stays linear however many fields lack a result.
    qsizetype resultFrom = -1;
    while (p >= 0) {
        qsizetype close = -1, result = -1;
        if (resultFrom < p + fieldStart.size())
            resultFrom = p + fieldStart.size();
        for (qsizetype q = text.indexOf('}', resultFrom); q >= 0; q = text.indexOf('}', q + 1)) {
            qsizetype r = q + 1;
            while (r < n && isSpace(text[r]))
                ++r;
            if (r + resultStart.size() <= n && equalsNoCase(text.sliced(r, resultStart.size()), resultStart)) {
                close = q;
                result = r;
                break;
            }
        }
        if (close < 0)
            break;
        resultFrom = close;
        const qsizetype resultText = result + resultStart.size();
        const qsizetype resultEnd = text.indexOf('}', resultText);
        if (resultEnd < 0)
            break;
        const QByteArrayView match = text.sliced(p, resultEnd + 1 - p);
        const QByteArrayView fieldResult = text.sliced(resultText, resultEnd - resultText);

        // The symbol test runs on the field with its white space removed.
        QByteArray compact;
        compact.reserve(match.size());
        for (char c : match)
            if (!isSpace(c))
                compact.append(c);
        const qsizetype lastResult = [&] {
            qsizetype at = -1;
            for (qsizetype i = indexOfNoCase(compact, "fldrslt"); i >= 0; i = indexOfNoCase(compact, "fldrslt", i + 1))
                at = i;
            return at;
        }();
        const bool resultCloses = lastResult >= 0 && compact.indexOf('}', lastResult) >= 0;
        std::optional<qint64> code;
        for (qsizetype s = indexOfNoCase(compact, "SYMBOL"); s >= 0 && !code && resultCloses;
             s = indexOfNoCase(compact, "SYMBOL", s + 1)) {
            qsizetype i = s + 6;
            const qsizetype digitsStart = i;
            while (i < compact.size() && isDigit(compact[i]))
                ++i;
            if (i == digitsStart)
                continue;
            const QByteArrayView digits = QByteArrayView(compact).sliced(digitsStart, i - digitsStart);
            static constexpr QByteArrayView fontSwitch("\\\\f\"Symbol\"\\\\s");
            if (i + fontSwitch.size() > compact.size()
                || !equalsNoCase(QByteArrayView(compact).sliced(i, fontSwitch.size()), fontSwitch))
                continue;
            i += fontSwitch.size();
            const qsizetype sizeStart = i;
            while (i < compact.size() && isDigit(compact[i]))
                ++i;
            if (i == sizeStart || lastResult < i)
                continue;
            code = integerValue(digits);
        }
        if (code) {
            out.append(text.sliced(copied, p - copied));
            QByteArray hex = QByteArray::number(*code, 16);
            if (hex.size() == 1)
                hex.prepend('0');
            out.append('{');
            out.append(fieldResult);
            out.append(" \\'");
            out.append(hex);
            out.append('}');
            copied = resultEnd + 1;
        }
        p = indexOfNoCase(text, fieldStart, resultEnd + 1);
    }
    if (copied == 0)
        return false; // no field was replaced
    out.append(text.sliced(copied));
    result = std::move(out);
    return true;
}

bool RTFReader::removeReturns(QByteArrayView text, QByteArray& result)
{
    bool hasNul = false;
    const qsizetype lineEnds = countLineEnds(text.data(), text.size(), hasNul);
    if (lineEnds == 0 && !hasNul)
        return false;
    QByteArray withoutNul;
    if (hasNul) {
        withoutNul.reserve(text.size());
        for (char c : text)
            if (c != '\0')
                withoutNul.append(c);
        text = withoutNul;
    }
    const qsizetype n = text.size();
    const char* d = text.data();
    // Every line end grows to at most six bytes ("\null "), and dropping NUL
    // bytes only joins a CR and an LF into one: the output is written
    // through a pointer into room for the worst case, then cut.
    QByteArray out(n + 5 * lineEnds, Qt::Uninitialized);
    char* w = out.data();
    qsizetype i = 0;
    for (qsizetype k = findAnyOf(d, 0, n, '\r', '\n', '\n'); k < n; k = findAnyOf(d, i, n, '\r', '\n', '\n')) {
        std::memcpy(w, d + i, size_t(k - i));
        w += k - i;
        // Backslashes pair up from the first of a row: one left over before
        // the line end makes "\par" of it, as a backslash before a line end
        // stands for a paragraph end.
        qsizetype backslashes = 0;
        while (k - backslashes > i && d[k - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 1) {
            std::memcpy(w, "par ", 4);
            w += 4;
        } else {
            std::memcpy(w, "\\null ", 6);
            w += 6;
        }
        i = k + ((d[k] == '\r' && k + 1 < n && d[k + 1] == '\n') ? 2 : 1);
    }
    std::memcpy(w, d + i, size_t(n - i));
    w += n - i;
    out.truncate(w - out.constData());
    result = std::move(out);
    return true;
}

bool RTFReader::containsCommentGroup(QByteArrayView text)
{
    const qsizetype n = text.size();
    const char* d = text.data();
    for (qsizetype i = findBrace(d, 0, n); i < n; i = findBrace(d, i + 1, n)) {
        if (i + 3 < n && d[i] == '{' && d[i + 1] == '\\' && d[i + 2] == '*' && d[i + 3] == '\\')
            return true;
    }
    return false;
}

QByteArray RTFReader::stripCommentGroups(QByteArrayView text)
{
    const qsizetype n = text.size();
    const char* d = text.data();
    GlueJoiner joiner(n);
    qsizetype kept = 0;
    qsizetype i = 0;
    while ((i = skipPlain(d, i, n)) < n) {
        const char c = d[i];
        if (c == '\\') {
            i += 2; // an escaped byte or the first letter of a word: never a group
            continue;
        }
        if (c == '{' && i + 3 < n && d[i + 1] == '\\' && d[i + 2] == '*' && d[i + 3] == '\\') {
            qsizetype depth = 0;
            qsizetype j = i + 4;
            qsizetype close = -1;
            while (j < n) {
                const char x = d[j];
                if (x == '\\') {
                    j += 2;
                    continue;
                }
                if (x == '{') {
                    ++depth;
                } else if (x == '}') {
                    if (depth == 0) {
                        close = j;
                        break;
                    }
                    --depth;
                }
                ++j;
            }
            if (close < 0)
                break; // never closes: it stays, and so does the rest
            joiner.keep(text.sliced(kept, i - kept));
            joiner.drop();
            kept = close + 1;
            i = close + 1;
            continue;
        }
        ++i;
    }
    joiner.keep(text.sliced(kept));
    return joiner.take();
}

bool RTFReader::isEscaped(QByteArrayView text, qsizetype p) { return text::isEscaped(text, p); }

bool RTFReader::startsWith(QByteArrayView text, QByteArrayView prefix)
{
    qsizetype b = 0;
    while (b < text.size() && isSpace(text[b]))
        ++b;
    if (text.size() - b < prefix.size())
        return false;
    return equalsNoCase(text.sliced(b, prefix.size()), prefix);
}

qsizetype RTFReader::findheaderEnd(QByteArrayView text)
{
    static constexpr QByteArrayView words[] = {"\\*\\generator", "\\*\\rsidtbl", "\\*\\revtbl", "\\*\\listtable",
                                               "\\stylesheet",   "\\colortbl",   "\\filetbl",   "\\fonttbl"};
    constexpr int wordCount = int(std::size(words));
    // One pass over the backslashes notes where each word first stands
    // unescaped; the first word of the list that stands anywhere wins.
    qsizetype firstAt[wordCount];
    std::fill(std::begin(firstAt), std::end(firstAt), qsizetype(-1));
    int unseen = wordCount;
    const qsizetype n = text.size();
    const char* d = text.data();
    for (qsizetype p = text.indexOf('\\'); p >= 0 && p + 1 < n && unseen > 0; p = text.indexOf('\\', p + 1)) {
        // Most words (\par in a list) start with a letter none of the header
        // words has.
        const char next = lower(d[p + 1]);
        if (next != '*' && next != 's' && next != 'c' && next != 'f')
            continue;
        // Backslashes are taken in pairs from the left: an escaped one is text.
        if (isEscaped(text, p))
            continue;
        for (int w = 0; w < wordCount; ++w) {
            if (firstAt[w] < 0 && p + words[w].size() <= n && equalsNoCase(text.sliced(p, words[w].size()), words[w])) {
                firstAt[w] = p;
                --unseen;
            }
        }
    }
    qsizetype found = -1;
    for (int w = 0; w < wordCount && found < 0; ++w)
        found = firstAt[w];
    if (found < 0)
        return 0;
    qsizetype depth = 1;
    for (qsizetype i = found; i < n; ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 1)
                return i + 1;
            --depth;
        }
    }
    return n;
}

void RTFReader::parseHeaderAndDocument(QByteArrayView text)
{
    const qsizetype e = findheaderEnd(text);
    // The header is small and is copied; the document stays where the
    // normalised text holds it.
    if (e == 0)
        header.clear();
    else
        header = text.first(e).toByteArray();
    document = text.sliced(e);
}

// ---------------------------------------------------------------------------
// Header tables

QByteArrayView RTFReader::stripGroup(QByteArrayView text)
{
    for (;;) {
        text = trimmed(text);
        if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
            text = trimmed(text.sliced(1, text.size() - 2));
        if (text.size() >= 4 && equalsNoCase(text.first(4), "\\upr")) {
            text = text.sliced(4);
            continue;
        }
        return text;
    }
}

void RTFReader::parseHeader()
{
    const std::vector<Piece> pieces = findGroups(header);
    bool sawPreamble = false;
    for (const Piece& piece : pieces) {
        if (piece.dropped)
            continue;
        headerGroups.append(piece.text.toByteArray());
        const QByteArrayView s = stripGroup(piece.text);
        if (startsWith(s, "\\rtf")) {
            parsePreamble(s);
            sawPreamble = true;
        } else if (startsWith(s, "\\fonttbl")) {
            parseFonts(s);
        } else if (startsWith(s, "\\colortbl")) {
            parseColors(s);
        } else if (startsWith(s, "\\stylesheet")) {
            parseStyles(s);
        }
    }
    // A document without header tables still names its character set and
    // code page in the words it opens with. Those words end where the body
    // begins (its first text, group or \u character), so that a \uc or a
    // code page further on acts only from where it stands.
    if (!sawPreamble && header.isEmpty() && startsWith(document, "\\rtf"))
        parsePreamble(QByteArrayView(document).first(preambleEnd(document)));
}

qsizetype RTFReader::preambleEnd(QByteArrayView text)
{
    qsizetype pos = 0, start = 0, end = 0, wordEnd = -1;
    while (nextToken(text, pos, start, end, wordEnd)) {
        if (start > pos)
            return pos; // text
        if (wordEnd < 0 || text.sliced(start, wordEnd - start) == "\\u")
            return start; // a group, an escape, a control symbol or a \u character
        pos = end;
    }
    return pos;
}

void RTFReader::parsePreamble(QByteArrayView text)
{
    qsizetype pos = 0, start = 0, end = 0, wordEnd = -1;
    while (nextToken(text, pos, start, end, wordEnd)) {
        pos = end;
        if (wordEnd < 0)
            continue;
        const QByteArrayView command = text.sliced(start, wordEnd - start);
        const QByteArrayView parameter = text.sliced(wordEnd, end - wordEnd);
        if (command == "\\uc")
            writableStyle().unicodeSkipCount = integerValue(parameter);
        else if (command == "\\ansi")
            encoding = 0;
        else if (command == "\\ansicpg")
            codePage = integerValue(parameter);
        else if (command == "\\mac")
            encoding = 1;
        else if (command == "\\pc")
            encoding = 2;
    }
}

namespace {

// The first "\<word><number>" in text: the number's digits, or nothing.
std::optional<qint64> findNumberedWord(QByteArrayView text, QByteArrayView word)
{
    for (qsizetype p = text.indexOf(word); p >= 0; p = text.indexOf(word, p + 1)) {
        qsizetype i = p + word.size();
        if (i < text.size() && text[i] == '-')
            ++i;
        if (i < text.size() && isDigit(text[i]))
            return integerValue(text.sliced(p + word.size()));
    }
    return std::nullopt;
}

// A font entry's name: the text with every brace, semicolon and control word
// (with its number and one space) removed, except \uN, which gives its
// character and drops the fallback characters after it (\ucN of the entry
// says how many, skip before it). "\'hh" escapes stay for the caller.
QByteArray nameText(QByteArrayView text, qint64 skip)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    char16_t highHalf = 0;
    const auto endPair = [&] {
        if (highHalf)
            appendUtf8(out, 0xFFFD);
        highHalf = 0;
    };
    // One fallback character: a "\'hh" escape or one plain (UTF-8) character.
    const auto skipFallback = [&](qsizetype i) {
        for (qint64 k = 0; k < skip && i < n; ++k) {
            if (hexEscapeAt(text, i) >= 0) {
                i += 4;
            } else if (text[i] != '\\' && text[i] != '{' && text[i] != '}' && text[i] != ';') {
                ++i;
                while (i < n && (uchar(text[i]) & 0xC0) == 0x80)
                    ++i;
            } else {
                break;
            }
        }
        return i;
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ';') {
            ++i;
            continue;
        }
        if (const ControlWord word = controlWordAt(text, i, WordRule::EitherCase); word.found()) {
            const QByteArrayView command = text.sliced(i, word.wordEnd - i);
            const QByteArrayView parameter = text.sliced(word.wordEnd, word.end - word.wordEnd);
            const bool hasNumber = word.numberEnd > word.wordEnd;
            i = word.end;
            if (command == "\\uc" && hasNumber) {
                skip = integerValue(parameter);
            } else if (command == "\\u" && hasNumber) {
                const UnicodeWord decoded = decodeUnicodeWord(unicodeWordValue(integerValue(parameter)), highHalf);
                if (decoded.waitingHalfUnpaired)
                    appendUtf8(out, 0xFFFD);
                highHalf = decoded.waitingHalf;
                if (decoded.character)
                    appendUtf8(out, *decoded.character);
                i = skipFallback(i);
            }
            continue;
        }
        endPair();
        out.append(c);
        ++i;
    }
    endPair();
    return out;
}

QByteArrayView afterFirstWord(QByteArrayView text, QByteArrayView word)
{
    const qsizetype p = indexOfNoCase(text, word);
    if (p < 0)
        return text;
    return text.sliced(p + word.size());
}

} // namespace

void RTFReader::parseFonts(QByteArrayView text)
{
    auto preset = std::make_shared<RTFFont>();
    preset->font = QStringLiteral("Symbol");
    preset->characterSet = 77;
    fonts.insert(2147483647, preset);

    // Remove the first "\fonttbl" wherever it stands, keep what surrounds it.
    QByteArray body;
    const qsizetype at = indexOfNoCase(text, "\\fonttbl");
    if (at >= 0) {
        body = text.first(at).toByteArray();
        body.append(text.sliced(at + 8));
    } else {
        body = text.toByteArray();
    }
    const QByteArrayView rest = trimmed(body);
    forEachTableEntry(rest, [&](QByteArrayView piece) {
        if (piece.isEmpty())
            return;
        const std::optional<qint64> number = findNumberedWord(piece, "\\f");
        if (!number)
            return;
        auto font = std::make_shared<RTFFont>();
        font->characterSet = findNumberedWord(piece, "\\fcharset").value_or(-1);
        const QByteArray name = trimmed(nameText(piece, currentStyleAttributes->unicodeSkipCount)).toByteArray();
        font->font =
            utf8Text(name.contains("\\'") ? RTFUtilities::convertEscapedCharacters(name, font->characterSet) : name);
        fonts.insert(*number, font);
    });
}

void RTFReader::parseColors(QByteArrayView text)
{
    QByteArrayView rest = text;
    const qsizetype at = indexOfNoCase(text, "\\colortbl");
    QByteArray body;
    if (at >= 0) {
        body = text.first(at).toByteArray();
        body.append(text.sliced(at + 9));
        rest = body;
    }
    rest = trimmed(rest);
    if (rest.endsWith(';'))
        rest.chop(1);
    forEachTableEntry(rest, [&](QByteArrayView piece) {
        if (piece.isEmpty()) {
            colors.append(Color::black());
            return;
        }
        // "\redR\greenG\blueB" in that order; a delimiting space after a
        // number is allowed, as RTF permits it.
        auto component = [&](qsizetype& i, QByteArrayView word) -> std::optional<int> {
            if (i + word.size() > piece.size() || piece.sliced(i, word.size()) != word)
                return std::nullopt;
            i += word.size();
            const qsizetype s = i;
            while (i < piece.size() && isDigit(piece[i]))
                ++i;
            if (i == s)
                return std::nullopt;
            const qint64 v = integerValue(piece.sliced(s, i - s));
            if (i < piece.size() && piece[i] == ' ')
                ++i;
            return int(std::min<qint64>(v, 255));
        };
        bool added = false;
        for (qsizetype p = piece.indexOf("\\red"); p >= 0 && !added; p = piece.indexOf("\\red", p + 1)) {
            qsizetype i = p;
            const auto r = component(i, "\\red");
            const auto g = r ? component(i, "\\green") : std::nullopt;
            const auto b = g ? component(i, "\\blue") : std::nullopt;
            if (b) {
                colors.append(Color(*r, *g, *b));
                added = true;
            }
        }
    });
}

void RTFReader::parseStyles(QByteArrayView text)
{
    QByteArray body;
    const QByteArrayView afterWord = afterFirstWord(text, "\\stylesheet");
    const qsizetype at = indexOfNoCase(text, "\\stylesheet");
    if (at >= 0) {
        body = text.first(at).toByteArray();
        body.append(afterWord);
    } else {
        body = text.toByteArray();
    }
    QByteArray noBraces;
    noBraces.reserve(body.size());
    for (char c : trimmed(body))
        if (c != '{' && c != '}')
            noBraces.append(c);
    const QByteArrayView rest(noBraces);
    forEachTableEntry(rest, [&](QByteArrayView piece) {
        if (piece.isEmpty())
            return;
        QByteArray key;
        QByteArrayView definition;
        bool matched = false;
        for (qsizetype p = piece.indexOf('\\'); p >= 0 && !matched; p = piece.indexOf('\\', p + 1)) {
            qsizetype i = p + 1;
            QByteArray kind;
            if (i < piece.size() && piece[i] == 's') {
                kind = "s";
                i += 1;
            } else if (piece.sliced(i).startsWith("*\\cs")) {
                kind = "cs";
                i += 4;
            } else if (piece.sliced(i).startsWith("*\\ts")) {
                kind = "ts";
                i += 4;
            } else {
                continue;
            }
            const qsizetype digits = i;
            while (i < piece.size() && isDigit(piece[i]))
                ++i;
            if (i == digits)
                continue;
            key = kind + piece.sliced(digits, i - digits).toByteArray();
            if (i < piece.size() && piece[i] == ' ')
                ++i;
            definition = piece.sliced(i);
            matched = true;
        }
        if (!matched) {
            key = "default";
            definition = piece;
        }
        styleDefinitions_.insert(key, definition.toByteArray());
        styles.insert(QString::fromLatin1(key), utf8Text(definition));
    });
}

QString RTFReader::lookUpStyle(const QString& key) const { return styles.value(key); }

// ---------------------------------------------------------------------------
// Document groups

std::vector<RTFReader::Piece> RTFReader::findGroups(QByteArrayView text)
{
    std::vector<Piece> pieces;
    const qsizetype n = text.size();
    const char* d = text.data();
    qsizetype depth = 0;
    qsizetype runStart = 0;
    qsizetype groupStart = 0;
    // Only braces matter here, and a list has few of them but a backslash on
    // every line: braces are found directly and their escaping checked after.
    for (qsizetype i = findBrace(d, 0, n); i < n; i = findBrace(d, i + 1, n)) {
        const char c = d[i];
        if (isEscaped(text, i))
            continue; // an escaped brace is text
        if (c == '{') {
            if (depth == 0) {
                if (i > runStart)
                    pieces.push_back({text.sliced(runStart, i - runStart), false});
                groupStart = i;
            }
            ++depth;
        } else if (c == '}') {
            // A "}" with no group open is text of the run it stands in.
            if (depth == 0)
                continue;
            if (--depth == 0) {
                const QByteArrayView group = text.sliced(groupStart, i + 1 - groupStart);
                pieces.push_back({group, group.startsWith("{\\*\\")});
                runStart = i + 1;
            }
        }
    }
    // The rest: an unclosed group with all after it, or the run after the last group.
    if (depth > 0)
        pieces.push_back({text.sliced(groupStart), false});
    else
        pieces.push_back({text.sliced(std::min(runStart, n)), false});
    return pieces;
}

void RTFReader::processGroups(std::vector<Piece>& pieces)
{
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        // Only a group can be an information, header or footer destination; a
        // run of text that begins with a word such as \headery708 is document
        // text and stays.
        if (it->dropped || !trimmed(it->text).startsWith('{'))
            continue;
        const QByteArrayView s = stripGroup(it->text);
        if (startsWith(s, "\\info")) {
            InfoGroupSegment(it->text);
            it->dropped = true;
        } else if (startsWith(s, "\\footer") || startsWith(s, "\\header")) {
            it->dropped = true;
        }
    }
}

void RTFReader::parseDocument()
{
    std::vector<Piece> pieces = findGroups(document);
    processGroups(pieces);
    bool anyDropped = false;
    for (const Piece& piece : pieces)
        anyDropped = anyDropped || piece.dropped;
    if (!anyDropped) {
        processedText_.clear();
        processText(document);
    } else {
        GlueJoiner joiner(document.size());
        for (const Piece& piece : pieces) {
            if (piece.dropped)
                joiner.drop();
            else
                joiner.keep(piece.text);
        }
        processedText_ = joiner.take();
        processText(processedText_);
    }
}

QString RTFReader::dump() const
{
    QStringList lines;
    lines << QStringLiteral("Fonts");
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        lines << QStringLiteral("  %1: %2").arg(it.key()).arg(it.value()->font);
    lines << QStringLiteral("Colors");
    for (qsizetype i = 0; i < colors.size(); ++i)
        lines << QStringLiteral("  %1: %2").arg(i).arg(RTFUtilities::colorToString(colors[i]));
    lines << QStringLiteral("Styles");
    for (auto it = styles.constBegin(); it != styles.constEnd(); ++it)
        lines << QStringLiteral("  %1: %2").arg(it.key(), it.value());
    return lines.join(QLatin1Char('\n'));
}

} // namespace orvanel::rtf
