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
    if (const CommandRow* row = findCommand(command)) {
        row->run(*this, parameter);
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

const RTFReader::CommandRow* RTFReader::findCommand(QByteArrayView word) const
{
    const auto it = commandDictionary.find(std::string_view(word.data(), size_t(word.size())));
    return it == commandDictionary.end() ? nullptr : it->second;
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

} // namespace orvanel::rtf
