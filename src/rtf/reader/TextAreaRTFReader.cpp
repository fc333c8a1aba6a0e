// The text-pane sink and setRTF.
#include "rtf/reader/TextAreaRTFReader.h"

#include "rtf/reader/TextAreaRTFUtilities.h"

#include "platform/ListLines.h"
#include "platform/MixedText.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace orvanel::rtf {

namespace {

// Characters that end a paragraph (or make a block) in one pane or another,
// a line separator included: text holding one goes to the pane at once, so
// that the paragraphs the reader counts are the pane's.
bool goesToPaneAtOnce(char16_t u) { return platform::endsShownLine(u) || u == 0xFDD0 || u == 0xFDD1; }

bool holdsWhatGoesAtOnce(const QString& s)
{
    for (QChar c : s) {
        if (goesToPaneAtOnce(c.unicode()))
            return true;
    }
    return false;
}

// Plain ASCII without line ends: nearly every run of a list file.
bool isPlainAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: no high bit, and no byte equal to CR or LF.
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    auto hasByte = [](quint64 word, quint64 pattern) {
        const quint64 x = word ^ pattern;
        return (x - ones) & ~x & highs;
    };
    const char* d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, d + i, 8);
        if ((word & highs) | hasByte(word, ones * '\r') | hasByte(word, ones * '\n'))
            return false;
    }
    for (; i < n; ++i) {
        if (uchar(d[i]) >= 0x80 || d[i] == '\r' || d[i] == '\n')
            return false;
    }
    return true;
}

// The one character of a two- or three-byte UTF-8 sequence (what a \u word
// or an accented letter gives), or 0 when the bytes are anything else. Only
// well-formed sequences count, so the result is what decoding would give.
char16_t singleUtf8Character(QByteArrayView bytes)
{
    const auto byte = [&](qsizetype i) { return char16_t(uchar(bytes[i])); };
    const auto continues = [&](qsizetype i) { return (byte(i) & 0xC0) == 0x80; };
    if (bytes.size() == 2 && byte(0) >= 0xC2 && byte(0) <= 0xDF && continues(1))
        return char16_t((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
    if (bytes.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continues(1) && continues(2)) {
        const char16_t c = char16_t((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
        const bool overlong = c < 0x800;
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        return overlong || surrogate ? 0 : c;
    }
    return 0;
}

const QString kNoFont;

// The pane style a character state gives, field by field in CharacterStyle's
// order. The font name is referred to, not copied: a run asks whether the
// style it joins is still this one.
auto paneStyleFields(const RTFStyleAttributes& state)
{
    return std::tuple<const QString&, double, bool, bool, bool, quint32>(
        state.font ? state.font->font : kNoFont, double(state.fontSize), state.bold, state.italic, state.underline,
        state.useForegroundColor ? state.textColor.rgb() : 0);
}

} // namespace

TextAreaRTFReader::TextAreaRTFReader(platform::StyledTextPane& pane, bool applyStylesFlag,
                                     platform::PictureDecoder* pictures)
    : RTFReader(applyStylesFlag, pictures)
    , ta(pane)
{
    paneParagraphs_ = ta.paragraphCount();
}

TextAreaRTFReader::~TextAreaRTFReader()
{
    try {
        flush();
    } catch (...) {
        // The pane keeps what it got; a destructor lets nothing out.
    }
}

bool TextAreaRTFReader::styleUnchanged() const
{
    const platform::CharacterStyle& s = style_;
    const auto [font, size, bold, italic, underline, color] = paneStyleFields(currentStyle());
    // Asked for every run: the font name is nearly always the very string
    // style_ was made from, which needs no comparing of characters.
    const bool sameFont =
        (s.fontName.constData() == font.constData() && s.fontName.size() == font.size()) || s.fontName == font;
    return s.fontSize == size && s.bold == bold && s.italic == italic && s.underline == underline
           && s.textColor == color && sameFont;
}

platform::CharacterStyle TextAreaRTFReader::styleNow() const
{
    return std::apply([](const auto&... fields) { return platform::CharacterStyle{fields...}; },
                      paneStyleFields(currentStyle()));
}

void TextAreaRTFReader::addString(QByteArrayView text)
{
    // The pane counts its own units.
    if (text.isEmpty())
        return;
    if (isPlainAscii(text)) {
        addHeld(text.size());
        heldText_.append(QLatin1StringView(text.data(), text.size()));
        return;
    }
    // One accented letter, without making a string for it.
    const char16_t single = singleUtf8Character(text);
    if (single && !goesToPaneAtOnce(single)) {
        addHeld(1);
        heldText_.append(QChar(single));
        return;
    }
    // Runs are bytes of the file: a byte that is part of no UTF-8 sequence
    // is an 8-bit character the writer left raw, read as Windows-1252.
    const QString s = platform::decodeUtf8OrWindows1252(text, platform::UnassignedBytes::AsReplacementCharacter);
    const qsizetype count = s.size();
    if (count == 0)
        return;
    addHeld(count);
    if (holdsWhatGoesAtOnce(s)) {
        flushText();
        ta.appendText(s);
        paneParagraphs_ = ta.paragraphCount();
        return;
    }
    heldText_ += s;
}

// Starts or extends the stretch of runs in the current style with count
// units at startIndex; the caller holds their text back after this.
void TextAreaRTFReader::addHeld(qsizetype count)
{
    if (styling_ && !styleUnchanged())
        flush();
    if (!styling_) {
        styling_ = true;
        styleStart_ = startIndex;
        style_ = styleNow();
    }
    startIndex += count;
}

void TextAreaRTFReader::flushText()
{
    if (!heldText_.isEmpty()) {
        ta.appendText(heldText_);
        heldText_.resize(0); // keeps its room for the next piece
    }
    for (const HeldAlignment& held : heldAlignments_) {
        for (qsizetype paragraph = held.first; paragraph <= held.last; ++paragraph)
            ta.setParagraphAlignment(paragraph, held.alignment);
    }
    heldAlignments_.clear();
    heldParagraphs_ = 0;
    paneParagraphs_ = ta.paragraphCount();
}

void TextAreaRTFReader::flush()
{
    flushText();
    if (styling_) {
        styling_ = false;
        // Paragraph ends after a run take its style, as text appended after
        // styled text does.
        ta.setSelection(styleStart_, startIndex - styleStart_);
        ta.setSelectionStyle(style_);
    }
}

void TextAreaRTFReader::EndOfParsing(const RTFDocumentAttributes& attributes)
{
    flush();
    RTFReader::EndOfParsing(attributes);
}

void TextAreaRTFReader::setParagraphAlignment(qsizetype index)
{
    platform::PaneAlignment alignment = platform::PaneAlignment::Left;
    switch (getCurrentParagraphAttributes().alignment) {
    case RTFAlignment::Center: alignment = platform::PaneAlignment::Center; break;
    case RTFAlignment::Right: alignment = platform::PaneAlignment::Right; break;
    default: break;
    }
    if (heldText_.isEmpty() && heldParagraphs_ == 0) {
        flushText();
        ta.setParagraphAlignment(index, alignment);
        return;
    }
    // A paragraph the pane has not got yet: set when its text goes in. The
    // last alignment given a paragraph wins, as it would in the pane.
    if (!heldAlignments_.empty()) {
        HeldAlignment& back = heldAlignments_.back();
        if (back.alignment == alignment && (index == back.last || index == back.last + 1)) {
            back.last = index;
            return;
        }
        if (index == back.last) {
            if (back.first == back.last) {
                back.alignment = alignment;
                return;
            }
            --back.last;
        }
    }
    heldAlignments_.push_back({index, index, alignment});
}

void TextAreaRTFReader::TextSegment(QByteArrayView text)
{
    if (getPictureFlag())
        return;
    addString(text);
    setParagraphAlignment(paneParagraphs_ + heldParagraphs_ - 1);
}

void TextAreaRTFReader::NonbreakingSpace() { addString(" "); }
void TextAreaRTFReader::NonbreakingHyphen() { addString("-"); }
void TextAreaRTFReader::EscapedCharacter(QByteArrayView text) { addString(text); }

void TextAreaRTFReader::NewParagraph()
{
    heldText_ += QLatin1Char('\r');
    ++heldParagraphs_;
    startIndex += 1;
    // A long stretch goes to the pane in pieces: the held text stays small
    // (and in the cache) instead of becoming a second copy of the document.
    if (heldText_.size() >= kHeldTextPiece)
        flushText();
}

void TextAreaRTFReader::LineBreak() { NewParagraph(); }

void setRTF(platform::StyledTextPane& pane, const QString& rtf, bool applyStyles, platform::PictureDecoder* pictures)
{
    setRTFBytes(pane, rtf.toUtf8(), applyStyles, pictures);
}

void setRTFBytes(platform::StyledTextPane& pane, QByteArrayView rtfBytes, bool applyStyles,
                 platform::PictureDecoder* pictures)
{
    platform::BulkEdit bulk(pane);
    // A file has about as many bytes as its text has characters or more
    // (words, escapes and line ends make none or one). A huge file is mostly
    // picture data: the guess stays bounded, and beyond it the text grows.
    constexpr qsizetype kLargestGuess = qsizetype(1) << 28;
    pane.expectText(std::min(rtfBytes.size(), kLargestGuess));
    // On a failure the reader's destructor hands the pane the text read so
    // far, styled.
    TextAreaRTFReader reader(pane, applyStyles, pictures);
    reader.parseBytes(rtfBytes);
    pane.setSelection(0, 0);
}

} // namespace orvanel::rtf
