// The tokenizer and its dispatch, escapes and Unicode characters, group ends
// and pictures.
#include "rtf/reader/RTFReader.h"

#include "platform/PictureDecoder.h"
#include "rtf/reader/RTFText.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace orvanel::rtf {

using namespace text;

namespace {

constexpr QByteArrayView kReplacementUtf8("\xEF\xBF\xBD");

// Largest canvas a picture is redrawn on: the size comes from the file.
constexpr qint64 kMaxCanvasSide = 8192;
constexpr qint64 kMaxCanvasPixels = 16 * 1024 * 1024;

} // namespace

// Byte positions of every "{" that the text never closes, in order.
std::vector<qsizetype> RTFReader::findUnclosedOpenings(QByteArrayView t)
{
    std::vector<qsizetype> open;
    const qsizetype n = t.size();
    const char* d = t.data();
    for (qsizetype i = findBrace(d, 0, n); i < n; i = findBrace(d, i + 1, n)) {
        const char c = d[i];
        if (isEscaped(t, i))
            continue;
        if (c == '{')
            open.push_back(i);
        else if (c == '}' && !open.empty())
            open.pop_back();
    }
    return open;
}

bool RTFReader::currentGroupCloses()
{
    if (groupOpenings_.empty())
        return false;
    if (!unclosedKnown_) {
        unclosedOpenings_ = findUnclosedOpenings(scannedText_);
        unclosedKnown_ = true;
    }
    return !std::binary_search(unclosedOpenings_.begin(), unclosedOpenings_.end(), groupOpenings_.back());
}

void RTFReader::processText(QByteArrayView text)
{
    scannedText_ = text;
    unclosedOpenings_.clear();
    unclosedKnown_ = false;
    qsizetype previousEnd = 0;
    qsizetype pos = 0;
    qsizetype start = 0, end = 0, wordEnd = -1;
    while (nextToken(text, pos, start, end, wordEnd)) {
        tokenPosition_ = start;
        if (start > previousEnd) {
            lastText = text.sliced(previousEnd, start - previousEnd);
            addToSkipText(lastText);
            if (pictureFlag && stackLevel == pictureStackLevel)
                pictureData_.append(lastText);
            if (!skipping)
                emitText(lastText);
        }
        const QByteArrayView token = text.sliced(start, end - start);
        addToSkipText(token);
        // A control word splits where its letters end; any other token is a
        // command by itself.
        QByteArrayView command = token, parameter;
        if (wordEnd >= 0) {
            command = text.sliced(start, wordEnd - start);
            parameter = text.sliced(wordEnd, end - wordEnd);
        }
        const qint64 count = processToken(command, parameter);
        pos = count > 0 ? end + calculateSkip(text, end, count) : end;
        previousEnd = pos;
    }
    if (previousEnd < text.size()) {
        lastText = text.sliced(previousEnd);
        if (pictureFlag && stackLevel == pictureStackLevel)
            pictureData_.append(lastText);
        // The text of a skipped group that never closes stays withheld.
        if (!skipping)
            emitText(lastText);
    }
    flushPending();
}

void RTFReader::emitText(QByteArrayView run)
{
    if (run.isEmpty())
        return;
    if (pendingHighSurrogate_ || pendingParagraphEnd_)
        flushPending();
    if (pendingLeadByte_ >= 0) {
        // A double-byte character whose trail byte stands as plain text.
        const uchar trail = uchar(run[0]);
        if (trail >= 0x40 && trail <= 0x7E && pendingLeadEncoding_) {
            const char pair[2] = {char(pendingLeadByte_), char(trail)};
            pendingLeadByte_ = -1;
            EscapedCharacter(pendingLeadEncoding_->decode(QByteArrayView(pair, 2)));
            run = run.sliced(1);
            if (run.isEmpty())
                return;
        } else {
            flushPending();
        }
    }
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    TextSegment(run);
}

void RTFReader::flushCharacters()
{
    if (pendingLeadByte_ >= 0) {
        pendingLeadByte_ = -1;
        EscapedCharacter(kReplacementUtf8);
    }
    if (pendingHighSurrogate_) {
        pendingHighSurrogate_ = 0;
        TextSegment(kReplacementUtf8);
    }
}

void RTFReader::flushPending()
{
    flushCharacters();
    if (pendingParagraphEnd_) {
        pendingParagraphEnd_ = false;
        NewParagraph();
        currentParagraphAttributes->pageBreak = false;
    }
}

qint64 RTFReader::processToken(QByteArrayView command, QByteArrayView parameter)
{
    const int escapedByte = command.size() == 4 ? hexEscapeAt(command, 0) : -1;
    const bool isHex = escapedByte >= 0;
    const bool isUnicode = command.size() == 2 && command[0] == '\\' && lower(command[1]) == 'u';
    if (pendingLeadByte_ >= 0 && !isHex)
        flushPending();
    // A word that makes no text (LibreOffice puts "\uc1" between the halves
    // of a pair) leaves a high surrogate waiting; whatever makes text flushes
    // it first, and so does a brace.
    if (pendingHighSurrogate_ && command.size() == 1)
        flushCharacters();

    qint64 result = 0;
    if (const HandleCommand* handler = findCommand(command)) {
        (this->*(*handler))(command, parameter);
    } else if (isUnicode) {
        processUnicode(unicodeWordValue(integerValue(parameter)));
        result = currentStyleAttributes->unicodeSkipCount;
    } else if (isHex) {
        processEscapedCharacter(escapedByte);
    } else if (stackLevel >= skipLevel) {
        // inside a skipped group: ignored
    } else if (isSkipGroup(lastTokenOpenedGroup_, command) && currentGroupCloses()) {
        // A destination whose group never closes would withhold every later
        // text: it is read as ordinary words instead.
        skipping = true;
        skipGroup = command.toByteArray() + parameter.toByteArray();
        skipLevel = stackLevel;
    } else {
        CommandSegment(command, parameter);
    }
    lastTokenOpenedGroup_ = command.size() == 1 && command[0] == '{';
    return result;
}

void RTFReader::processUnicode(qint64 value)
{
    const UnicodeWord word = decodeUnicodeWord(value, pendingHighSurrogate_);
    if (word.waitingHalfUnpaired)
        flushPending();
    pendingHighSurrogate_ = word.waitingHalf;
    if (!word.character)
        return;
    // On the stack: a list file has a \u word on many lines.
    char character[4];
    const qsizetype length = encodeUtf8(*word.character, character);
    // U+0000 is a character of its own; emitText takes the view whole.
    emitText(QByteArrayView(character, length));
}

qint64 RTFReader::calculateSkip(QByteArrayView text, qsizetype position, qint64 count)
{
    // The fallback characters after \u: plain characters (a UTF-8 sequence
    // is one), hex escapes, control symbols and whole control words count as
    // one each. The skip stops at the end of the text and at a brace, which
    // ends the fallback text.
    if (count <= 0)
        return 0;
    const qsizetype n = text.size();
    qsizetype p = position;
    for (qint64 k = 0; k < count && p < n; ++k) {
        const uchar c = uchar(text[p]);
        if (c == '{' || c == '}')
            break;
        if (c != '\\') {
            qsizetype len = 1;
            if (c >= 0xF0)
                len = 4;
            else if (c >= 0xE0)
                len = 3;
            else if (c >= 0xC0)
                len = 2;
            for (qsizetype j = 1; j < len; ++j) {
                if (p + j >= n || (uchar(text[p + j]) & 0xC0) != 0x80) {
                    len = j;
                    break;
                }
            }
            p += len;
            continue;
        }
        qsizetype start = 0, end = 0;
        if (nextToken(text, p, start, end) && start == p) {
            const QByteArrayView token = text.sliced(start, end - start);
            if (token.size() == 1)
                break; // cannot happen: a brace was handled above
            p = end;
            continue;
        }
        // A backslash that starts no token: it and the byte after it.
        p += (p + 1 < n && text[p + 1] != '{' && text[p + 1] != '}') ? 2 : 1;
    }
    return p - position;
}

bool RTFReader::isSkipGroup(bool previousTokenOpenedGroup, QByteArrayView command) const
{
    if (!previousTokenOpenedGroup)
        return false;
    if (command.startsWith("\\*"))
        return true;
    return skipGroups.contains(command.toByteArray());
}

void RTFReader::addToSkipText(QByteArrayView text)
{
    if (skipping)
        skipGroup.append(text);
}

void RTFReader::addCommandItem(std::string_view word, HandleCommand handler) { commandDictionary[word] = handler; }

const RTFReader::HandleCommand* RTFReader::findCommand(QByteArrayView word) const
{
    const auto it = commandDictionary.find(std::string_view(word.data(), size_t(word.size())));
    return it == commandDictionary.end() ? nullptr : &it->second;
}

bool RTFReader::processCommand(QByteArrayView command, QByteArrayView parameter)
{
    const HandleCommand* handler = findCommand(command);
    if (!handler)
        return false;
    (this->*(*handler))(command, parameter);
    return true;
}

namespace {

// What each state word of the command table writes. Only these words act
// when a style is applied: a stylesheet describes formatting, so the words
// missing here (those that make text or events, or that depend on where they
// stand, as \pict) do nothing there. The fields also merge a style's words: a
// later word that writes everything an earlier one wrote makes the earlier
// one pointless.
enum StateField : quint64 {
    kBackground = 1ull << 0,
    kBold = 1ull << 1,
    kCharacterStyle = 1ull << 2,
    kFont = 1ull << 3,
    kFontSize = 1ull << 4,
    kItalic = 1ull << 5,
    kScript = 1ull << 6,
    kStrike = 1ull << 7,
    kTextColor = 1ull << 8,
    kUnderline = 1ull << 9,
    kSkipCount = 1ull << 10,
    kAfter = 1ull << 11,
    kAlignment = 1ull << 12,
    kShading = 1ull << 13,
    kBefore = 1ull << 14,
    kFirstIndent = 1ull << 15,
    kLeftIndent = 1ull << 16,
    kLineSpacing = 1ull << 17,
    kPageBreak = 1ull << 18,
    kRightIndent = 1ull << 19,
    kTabStops = 1ull << 20,
    kInTable = 1ull << 21,
    kMarginLeft = 1ull << 22,
    kMarginRight = 1ull << 23,
    kMarginTop = 1ull << 24,
    kMarginBottom = 1ull << 25,
    kPageWidth = 1ull << 26,
    kPageHeight = 1ull << 27,
    kPictureWidth = 1ull << 28,
    kPictureHeight = 1ull << 29,
    kPictureType = 1ull << 30,
};
constexpr quint64 kPlainFields =
    kBackground | kBold | kCharacterStyle | kFont | kFontSize | kItalic | kScript | kStrike | kTextColor | kUnderline;
constexpr quint64 kPardFields = kAfter | kAlignment | kShading | kBefore | kFirstIndent | kLeftIndent | kLineSpacing
                                | kPageBreak | kRightIndent | kTabStops | kInTable;

} // namespace

quint64 RTFReader::fieldsWrittenBy(HandleCommand h)
{
    struct Entry {
        HandleCommand handler;
        quint64 fields;
    };
    static const Entry table[] = {
        {&RTFReader::command_uc, kSkipCount},
        {&RTFReader::command_f, kFont},
        {&RTFReader::command_fs, kFontSize},
        {&RTFReader::command_b, kBold},
        {&RTFReader::command_i, kItalic},
        {&RTFReader::command_ul, kUnderline},
        {&RTFReader::command_ulnone, kUnderline},
        {&RTFReader::command_strike, kStrike},
        {&RTFReader::command_super, kScript},
        {&RTFReader::command_sub, kScript},
        {&RTFReader::command_nosupersub, kScript},
        {&RTFReader::command_cs, kCharacterStyle},
        {&RTFReader::command_cf, kTextColor},
        {&RTFReader::command_cb, kBackground},
        {&RTFReader::command_plain, kPlainFields},
        {&RTFReader::command_cbpat, kShading},
        {&RTFReader::command_fi, kFirstIndent},
        {&RTFReader::command_li, kLeftIndent},
        {&RTFReader::command_ql, kAlignment},
        {&RTFReader::command_qc, kAlignment},
        {&RTFReader::command_qr, kAlignment},
        {&RTFReader::command_qf, kAlignment},
        {&RTFReader::command_ri, kRightIndent},
        {&RTFReader::command_sa, kAfter},
        {&RTFReader::command_sb, kBefore},
        {&RTFReader::command_sl, kLineSpacing},
        {&RTFReader::command_tx, kTabStops},
        {&RTFReader::command_pagebb, kPageBreak},
        {&RTFReader::command_pard, kPardFields},
        {&RTFReader::command_intbl, kInTable},
        {&RTFReader::command_margl, kMarginLeft},
        {&RTFReader::command_margr, kMarginRight},
        {&RTFReader::command_margt, kMarginTop},
        {&RTFReader::command_margb, kMarginBottom},
        {&RTFReader::command_paperw, kPageWidth},
        {&RTFReader::command_paperh, kPageHeight},
        {&RTFReader::command_picw, kPictureWidth},
        {&RTFReader::command_pich, kPictureHeight},
        {&RTFReader::command_pngblip, kPictureType},
        {&RTFReader::command_jpegblip, kPictureType},
        {&RTFReader::command_macpict, kPictureType},
        {&RTFReader::command_emfblip, kPictureType},
        {&RTFReader::command_pmmetafile, kPictureType},
        {&RTFReader::command_wmetafile, kPictureType},
        {&RTFReader::command_dibitmap, kPictureType},
        {&RTFReader::command_wbitmap, kPictureType},
    };
    for (const Entry& e : table)
        if (e.handler == h)
            return e.fields;
    return 0;
}

void RTFReader::collectStyleSteps(const QByteArray& key, std::vector<StyleStep>& steps)
{
    // A style may name another style; chains are followed to a fixed depth,
    // a style that is already being applied is not applied again (it would
    // never end), and one application runs a bounded number of words.
    constexpr int kMaxDepth = 16;
    if (styleDepth_ >= kMaxDepth || styleBudget_ <= 0)
        return;
    if (std::find(activeStyles_.begin(), activeStyles_.end(), key) != activeStyles_.end())
        return;
    const auto found = styleDefinitions_.constFind(key);
    if (found == styleDefinitions_.constEnd() || found->isEmpty())
        return;
    struct Guard {
        RTFReader& reader;
        Guard(RTFReader& r, const QByteArray& k)
            : reader(r)
        {
            reader.activeStyles_.push_back(k);
            ++reader.styleDepth_;
        }
        ~Guard()
        {
            reader.activeStyles_.pop_back();
            --reader.styleDepth_;
        }
    } guard(*this, key);

    // The stylesheet is not changed while the document is read, so the
    // steps may point into its text.
    const QByteArrayView d(*found);
    const qsizetype n = d.size();
    for (qsizetype p = d.indexOf('\\'); p >= 0 && p < n; p = d.indexOf('\\', p)) {
        const ControlWord scanned = controlWordAt(d, p, WordRule::StyleDefinition);
        if (!scanned.found()) {
            ++p;
            continue;
        }
        // The value is the number alone, without the delimiting space.
        const QByteArrayView word = d.sliced(p, scanned.wordEnd - p);
        const QByteArrayView value = d.sliced(scanned.wordEnd, scanned.numberEnd - scanned.wordEnd);
        if (--styleBudget_ < 0)
            break;
        p = scanned.end;
        const HandleCommand* handler = findCommand(word);
        if (!handler)
            continue;
        // Applying a style sets formatting and puts no text in: a word that
        // makes text, or anything else but formatting, is passed over (plain
        // text, \'hh and \u are never taken up here). Otherwise a style of
        // many \tab words, used over and over, would make a small file
        // load as a huge one.
        if (*handler == &RTFReader::command_s)
            collectStyleSteps("s" + trimmed(value).toByteArray(), steps);
        else if (fieldsWrittenBy(*handler) != 0)
            steps.push_back({*handler, word, value});
    }
}

std::vector<RTFReader::StyleStep> RTFReader::resolveStyle(const QByteArray& key)
{
    std::vector<StyleStep> steps;
    styleDepth_ = 0;
    styleBudget_ = 1024; // words one use of a style may run, its chain included
    activeStyles_.clear();
    collectStyleSteps(key, steps);

    // No word of a style makes text, so only the last word to write each
    // part of the state matters; the others go. Tab stops add up, so every
    // \tx after the last \pard stays.
    std::vector<bool> keep(steps.size(), true);
    quint64 written = 0;
    bool tabsCleared = false;
    for (std::size_t i = steps.size(); i-- > 0;) {
        const HandleCommand h = steps[i].handler;
        if (h == &RTFReader::command_tx) {
            keep[i] = !tabsCleared;
            continue;
        }
        const quint64 fields = fieldsWrittenBy(h);
        keep[i] = (fields & ~written) != 0;
        written |= fields;
        tabsCleared = tabsCleared || (fields & kTabStops);
    }
    std::vector<StyleStep> kept;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (keep[i])
            kept.push_back(steps[i]);
    return kept;
}

void RTFReader::processStyle(QByteArrayView parameter)
{
    // Each style is resolved once (its chain followed, its words merged) and
    // then each use runs the merged words, so the work of a use does not grow
    // with the length of the style's chain.
    const QByteArray key = "s" + trimmed(parameter).toByteArray();
    auto it = resolvedStyles_.find(key);
    if (it == resolvedStyles_.end())
        it = resolvedStyles_.emplace(key, resolveStyle(key)).first;
    const std::vector<StyleStep>& steps = it->second;
    for (const StyleStep& step : steps)
        (this->*step.handler)(step.word, step.value);
}

// ---------------------------------------------------------------------------
// Escapes

const TextEncoding* RTFReader::escapeEncoding(bool& fromFont)
{
    const RTFFontPtr& font = currentStyleAttributes->font;
    fromFont = font && font->hasCharSet();
    if (fromFont)
        return RTFUtilities::characterSetToEncoding(font->characterSet);
    if (codePage != 0) {
        if (const TextEncoding* byPage = RTFUtilities::codePageToEncoding(codePage))
            return byPage;
    }
    switch (encoding) {
    case 0: return RTFUtilities::codePageToEncoding(1252);
    case 2: return RTFUtilities::codePageToEncoding(437);
    default: return RTFUtilities::codePageToEncoding(10000);
    }
}

void RTFReader::processEscapedCharacter(int value)
{
    if (pendingHighSurrogate_ || pendingParagraphEnd_)
        flushPending();
    bool fromFont = false;
    const TextEncoding* enc = escapeEncoding(fromFont);
    if (!enc) {
        flushPending();
        EscapedCharacter(" ");
        return;
    }
    if (pendingLeadByte_ >= 0) {
        if (enc == pendingLeadEncoding_) {
            const char pair[2] = {char(pendingLeadByte_), char(value)};
            pendingLeadByte_ = -1;
            if (pendingCellSeparator_) {
                pendingCellSeparator_ = false;
                TextSegment("\t");
            }
            EscapedCharacter(enc->decode(QByteArrayView(pair, 2)));
            return;
        }
        flushPending();
    }
    if (enc->isLeadByte(uchar(value))) {
        pendingLeadByte_ = value;
        pendingLeadEncoding_ = enc;
        return;
    }
    if (pendingCellSeparator_) {
        pendingCellSeparator_ = false;
        TextSegment("\t");
    }
    EscapedCharacter(enc->character(quint32(value)));
}

// ---------------------------------------------------------------------------
// Group ends and pictures

void RTFReader::processGroupEnd()
{
    // A "}" with no group open closes nothing: the state stays as it is.
    if (stackLevel <= 0)
        return;
    // A paragraph end that waits for its table cell's end survives the group
    // around the paragraph (pandoc writes "{\pard\intbl Kiwi\par}\cell").
    flushCharacters();
    if (skipping && stackLevel <= skipLevel) {
        SkippedGroup(skipGroup);
        skipGroup.clear();
        skipping = false;
        skipLevel = kNotSkipping;
    }
    if (pictureFlag && stackLevel == pictureStackLevel) {
        std::optional<platform::DecodedPicture> picture;
        // Writers wrap picture data over many lines, and every line end is a
        // word that splits the digits into runs: all the runs count, or only
        // the last line would reach the decoder. Digits that do not pair up
        // are damaged data: the picture is left out and the text read on.
        const bool known = pictureType == 1 || pictureType == 2 || pictureType == 3 || pictureType == -1;
        QByteArray digits;
        if (known) {
            digits.reserve(pictureData_.size());
            for (char c : pictureData_)
                if (!isSpace(c))
                    digits.append(c);
        }
        if (known && digits.size() % 2 == 0) {
            const QByteArray bytes = RTFUtilities::hexToBinary(digits);
            if (pictureType == 1)
                picture = RTFUtilities::PNGStringToPicture(bytes, pictureDecoder_, pictureUse());
            else if (pictureType == 2)
                picture = RTFUtilities::JPEGStringToPicture(bytes, pictureDecoder_, pictureUse());
            else if (pictureType == 3)
                picture = openMacPicture(bytes);
            else
                picture = openPicture(bytes, int(platform::PictureKind::Metafile));
        }
        if (picture)
            AddPicture(*picture);
        pictureFlag = false;
        pictureType = 0;
        pictureData_.clear();
    }
    GroupEnd();
    lastText = QByteArrayView();
    popStyle();
    --stackLevel;
    if (!groupOpenings_.empty())
        groupOpenings_.pop_back();
}

std::optional<platform::DecodedPicture> RTFReader::openMacPicture(const QByteArray& bytes)
{
    QByteArray withHeader(512, '\0');
    withHeader.append(bytes);
    return openPicture(withHeader, int(platform::PictureKind::MacPict));
}

std::optional<platform::DecodedPicture> RTFReader::openPicture(const QByteArray& bytes, int kind)
{
    if (!pictureDecoder_)
        return std::nullopt;
    // Created exclusively under a name the system picks; the file goes when
    // `file` goes, on every path out of here.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/temprtfXXXXXX"));
    if (!file.open())
        return std::nullopt;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt;
    file.close();
    std::optional<platform::DecodedPicture> picture =
        pictureUse() == RTFUtilities::PictureUse::Pixels
            ? pictureDecoder_->decodeFile(file.fileName(), platform::PictureKind(kind))
            : pictureDecoder_->measureFile(file.fileName(), platform::PictureKind(kind));
    return fitToCanvas(std::move(picture));
}

std::optional<platform::DecodedPicture> RTFReader::fitToCanvas(std::optional<platform::DecodedPicture> picture)
{
    if (!picture || picw <= 0 || pich <= 0 || !pictureDecoder_)
        return picture;
    double width = double(std::min(picw, kMaxCanvasSide));
    double height = double(std::min(pich, kMaxCanvasSide));
    if (width * height > double(kMaxCanvasPixels)) {
        const double scale = std::sqrt(double(kMaxCanvasPixels) / (width * height));
        width = std::max(1.0, std::floor(width * scale));
        height = std::max(1.0, std::floor(height * scale));
    }
    if (pictureUse() == RTFUtilities::PictureUse::SizeOnly) {
        // The canvas's size, without painting a canvas nobody looks at.
        platform::DecodedPicture canvas;
        canvas.width = int(width);
        canvas.height = int(height);
        return canvas;
    }
    return pictureDecoder_->redraw(*picture, int(width), int(height));
}

RTFUtilities::PictureUse RTFReader::pictureUse() const
{
    return usesPicturePixels() ? RTFUtilities::PictureUse::Pixels : RTFUtilities::PictureUse::SizeOnly;
}

bool RTFReader::processPictures(QByteArrayView command, QByteArrayView parameter)
{
    if (command == "\\pict")
        command_pict(command, parameter);
    else if (command == "\\picw")
        command_picw(command, parameter);
    else if (command == "\\pich")
        command_pich(command, parameter);
    else if (command == "\\pngblip")
        pictureType = 1;
    else if (command == "\\jpegblip")
        pictureType = 2;
    else if (command == "\\macpict")
        pictureType = 3;
    else if (command == "\\emfblip" || command == "\\pmmetafile" || command == "\\wmetafile" || command == "\\dibitmap"
             || command == "\\wbitmap")
        pictureType = -1;
    else
        return false;
    return true;
}

} // namespace orvanel::rtf
