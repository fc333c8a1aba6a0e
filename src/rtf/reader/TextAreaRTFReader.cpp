// The text-pane sink and setRTF.
#include "rtf/reader/TextAreaRTFReader.h"

#include "rtf/reader/TextAreaRTFUtilities.h"

namespace orvanel::rtf {

TextAreaRTFReader::TextAreaRTFReader(platform::StyledTextPane& pane, bool applyStylesFlag,
                                     platform::PictureDecoder* pictures)
    : RTFReader(applyStylesFlag, pictures), ta(pane) {}

void TextAreaRTFReader::addString(QByteArrayView text) {
    // Runs are bytes of a file read as UTF-8; the pane counts its own units.
    const QString s = QString::fromUtf8(text);
    const qsizetype count = s.size();
    if (count == 0)
        return;
    const RTFStyleAttributes& state = getCurrentStyle();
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
    platform::BulkEdit bulk(pane);
    TextAreaRTFReader reader(pane, applyStyles, pictures);
    reader.parse(rtf);
    pane.setSelection(0, 0);
}

} // namespace orvanel::rtf
