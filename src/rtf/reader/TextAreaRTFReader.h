// The reader that lays an RTF document's text into a styled text pane: each
// run with the font, size, bold, italic, underline and colour of the reader's
// character state, each paragraph with the reader's alignment.
#pragma once

#include "platform/StyledTextPane.h"
#include "rtf/reader/RTFReader.h"

namespace orvanel::rtf {

class TextAreaRTFReader : public RTFReader {
public:
    TextAreaRTFReader(platform::StyledTextPane& pane, bool applyStyles, platform::PictureDecoder* pictures = nullptr);

    // Appends text (UTF-8) and styles it with the current character state.
    void addString(QByteArrayView text);
    // Sets a pane paragraph's alignment from the reader's paragraph state.
    void setParagraphAlignment(qsizetype index);

protected:
    void TextSegment(QByteArrayView text) override;
    void NonbreakingSpace() override;
    void NonbreakingHyphen() override;
    void EscapedCharacter(QByteArrayView text) override;
    void NewParagraph() override;
    void LineBreak() override;
    // The pane shows text only.
    bool usesPicturePixels() const override { return false; }

private:
    platform::StyledTextPane& ta;
    qsizetype startIndex = 0;     // where the next appended text begins
    qsizetype paragraphCount = 0; // kept for the record; no operation reads it
    qint64 currentAlignment = 1;  // likewise
};

} // namespace orvanel::rtf
