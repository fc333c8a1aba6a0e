// The text-pane sink and setRTF.
#include "rtf/reader/TextAreaRTFReader.h"

#include "rtf/reader/TextAreaRTFUtilities.h"

namespace orvanel::rtf {

namespace {

// Runs are bytes of the file. Valid UTF-8 sequences read as UTF-8; a byte that
// is part of none is an 8-bit character the writer left raw, read as
// Windows-1252 (as list files are).
QString runText(QByteArrayView bytes) {
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    const TextEncoding* windows1252 = RTFUtilities::codePageToEncoding(1252);
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = uchar(bytes[i]);
        qsizetype length = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        if (length > 0 && i + length <= n && bytes.sliced(i, length).isValidUtf8()) {
            utf8.append(bytes.sliced(i, length));
            i += length;
            continue;
        }
        utf8.append(windows1252 ? windows1252->character(c) : QByteArray("\xEF\xBF\xBD"));
        ++i;
    }
    return QString::fromUtf8(utf8);
}

} // namespace

TextAreaRTFReader::TextAreaRTFReader(platform::StyledTextPane& pane, bool applyStylesFlag,
                                     platform::PictureDecoder* pictures)
    : RTFReader(applyStylesFlag, pictures), ta(pane) {}

void TextAreaRTFReader::addString(QByteArrayView text) {
    // The pane counts its own units.
    const QString s = runText(text);
    const qsizetype count = s.size();
    if (count == 0)
        return;
    const RTFStyleAttributes& state = currentStyle();
    ta.appendText(s);
    ta.setSelection(startIndex, count);
    platform::CharacterStyle style;
    style.fontName = state.font ? state.font->font : QString();
    style.fontSize = double(state.fontSize);
    style.bold = state.bold;
    style.italic = state.italic;
    style.underline = state.underline;
    style.textColor = state.useForegroundColor ? state.textColor.rgb() : 0;
    ta.setSelectionStyle(style);
    startIndex += count;
}

void TextAreaRTFReader::setParagraphAlignment(qsizetype index) {
    platform::PaneAlignment alignment = platform::PaneAlignment::Left;
    switch (getCurrentParagraphAttributes().alignment) {
    case RTFAlignment::Center:
        alignment = platform::PaneAlignment::Center;
        break;
    case RTFAlignment::Right:
        alignment = platform::PaneAlignment::Right;
        break;
    default:
        break;
    }
    ta.setParagraphAlignment(index, alignment);
}

void TextAreaRTFReader::TextSegment(QByteArrayView text) {
    if (getPictureFlag())
        return;
    addString(text);
    setParagraphAlignment(ta.paragraphCount() - 1);
}

void TextAreaRTFReader::NonbreakingSpace() { addString(" "); }
void TextAreaRTFReader::NonbreakingHyphen() { addString("-"); }
void TextAreaRTFReader::EscapedCharacter(QByteArrayView text) { addString(text); }

void TextAreaRTFReader::NewParagraph() {
    ta.appendText(QStringLiteral("\r"));
    startIndex += 1;
}

void TextAreaRTFReader::LineBreak() { NewParagraph(); }

void setRTF(platform::StyledTextPane& pane, const QString& rtf, bool applyStyles, platform::PictureDecoder* pictures) {
    setRTFBytes(pane, rtf.toUtf8(), applyStyles, pictures);
}

void setRTFBytes(platform::StyledTextPane& pane, QByteArrayView rtfBytes, bool applyStyles,
            platform::PictureDecoder* pictures) {
    platform::BulkEdit bulk(pane);
    TextAreaRTFReader reader(pane, applyStyles, pictures);
    reader.parseBytes(rtfBytes);
    pane.setSelection(0, 0);
}

} // namespace orvanel::rtf
