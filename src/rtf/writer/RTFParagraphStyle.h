// A paragraph style of an RTF stylesheet: the character attributes of
// RTFCharacterStyle plus alignment, indents, spacing, line spacing and
// paragraph shading, each with its defined flag.
#pragma once

#include "rtf/writer/RTFCharacterStyle.h"

namespace orvanel::rtf {

class RTFParagraphStyle : public RTFCharacterStyle {
public:
    using RTFCharacterStyle::RTFCharacterStyle;

    // Paragraph words first, then the character words.
    QString getAttributes(const RTFStyleLookups& writer) const override;

    double getAfterSpace() const { return afterSpace; }
    // 1 left, 2 centred, 3 right (not the reader's RTFAlignment numbers).
    qint64 getAlignment() const { return alignment; }
    double getBeforeSpace() const { return beforeSpace; }
    double getFirstIndent() const { return firstIndent; }
    double getLeftMargin() const { return leftMargin; }
    double getLineSpacing() const { return lineSpacing; }
    Color getParagraphBackgroundColor() const { return paragraphBackgroundColor; }
    double getRightMargin() const { return rightMargin; }

    bool isAfterSpaceDefined() const { return afterSpaceDefined; }
    bool isAlignmentDefined() const { return alignmentDefined; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined; }
    bool isFirstIndentDefined() const { return firstIndentDefined; }
    bool isLeftMarginDefined() const { return leftMarginDefined; }
    bool isLineSpacingDefined() const { return lineSpacingDefined; }
    bool isParagraphBackgroundColorDefined() const { return paragraphBackgroundColorDefined; }
    bool isRightMarginDefined() const { return rightMarginDefined; }

    // Lengths in inches; line spacing as a multiple of single spacing.
    void setAfterSpace(double value);
    void setAlignment(qint64 value);
    void setBeforeSpace(double value);
    void setFirstIndent(double value);
    void setLeftMargin(double value);
    void setLineSpacing(double value);
    void setParagraphBackgroundColor(const Color& value);
    void setRightMargin(double value);

private:
    double afterSpace = 0;
    bool afterSpaceDefined = false;
    qint64 alignment = 0;
    bool alignmentDefined = false;
    double beforeSpace = 0;
    bool beforeSpaceDefined = false;
    double firstIndent = 0;
    bool firstIndentDefined = false;
    double leftMargin = 0;
    bool leftMarginDefined = false;
    double lineSpacing = 0;
    bool lineSpacingDefined = false;
    Color paragraphBackgroundColor{};
    bool paragraphBackgroundColorDefined = false;
    double rightMargin = 0;
    bool rightMarginDefined = false;
};

} // namespace orvanel::rtf
