// The reader that lays an RTF document's text into a styled text pane: each
// run with the font, size, bold, italic, underline and colour of the reader's
// character state, each paragraph with the reader's alignment.
#pragma once

#include "platform/StyledTextPane.h"
#include "rtf/reader/RTFReader.h"

#include <vector>

namespace orvanel::rtf {

class TextAreaRTFReader : public RTFReader {
public:
    TextAreaRTFReader(platform::StyledTextPane& pane, bool applyStyles, platform::PictureDecoder* pictures = nullptr);
    // What is still held back goes to the pane, also after a failure.
    ~TextAreaRTFReader() override;

    // Appends text (UTF-8) and styles it with the current character state.
    void addString(QByteArrayView text);
    // Sets a pane paragraph's alignment from the reader's paragraph state.
    void setParagraphAlignment(qsizetype index);
    // Hands the pane whatever the reader holds back (below); the end of the
    // document and the destructor call it.
    void flush();

protected:
    void TextSegment(QByteArrayView text) override;
    void NonbreakingSpace() override;
    void NonbreakingHyphen() override;
    void EscapedCharacter(QByteArrayView text) override;
    void NewParagraph() override;
    void LineBreak() override;
    void EndOfParsing(const RTFDocumentAttributes& attributes) override;
    // The pane shows text only.
    bool usesPicturePixels() const override { return false; }

private:
    // A list file is a run and a paragraph end per line, nearly all in one
    // style: the text, the paragraph alignments and the style of a stretch of
    // runs alike go to the pane at once. Held-back text holds no paragraph
    // end but the reader's own, so the pane's paragraph numbers are known.
    void flushText();
    void addHeld(qsizetype count);
    platform::CharacterStyle styleNow() const;
    // Whether the reader's character state still gives style_.
    bool styleUnchanged() const;
    static constexpr qsizetype kHeldTextPiece = 64 * 1024;
    QString heldText_;
    qsizetype heldParagraphs_ = 0; // paragraph ends in heldText_
    qsizetype paneParagraphs_ = 0; // the pane's paragraph count before heldText_
    struct HeldAlignment {
        qsizetype first = 0;
        qsizetype last = 0;
        platform::PaneAlignment alignment = platform::PaneAlignment::Default;
    };
    std::vector<HeldAlignment> heldAlignments_;
    bool styling_ = false; // a stretch of runs waits for its style
    qsizetype styleStart_ = 0;
    platform::CharacterStyle style_;

    platform::StyledTextPane& ta;
    qsizetype startIndex = 0;     // where the next appended text begins
    qsizetype paragraphCount = 0; // kept for the record; no operation reads it
    qint64 currentAlignment = 1;  // likewise
};

} // namespace orvanel::rtf
