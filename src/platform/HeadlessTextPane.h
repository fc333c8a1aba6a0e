// A styled text pane kept in memory: what tests and the benchmarks write RTF
// into. It reports its plain text and its style runs.
#pragma once

#include "platform/StyledTextPane.h"

#include <QList>

namespace orvanel::platform {

class HeadlessTextPane final : public StyledTextPane {
public:
    struct StyleRun {
        qsizetype start = 0;
        qsizetype length = 0;
        CharacterStyle style;
    };

    void clear() override;
    void appendText(const QString& text) override;
    qsizetype textLength() const override { return text_.size(); }
    QString plainText() const override;

    void setSelection(qsizetype start, qsizetype length) override;
    qsizetype selectionStart() const override { return selectionStart_; }
    qsizetype selectionLength() const override { return selectionLength_; }
    void setSelectionStyle(const CharacterStyle& style) override;

    qsizetype paragraphCount() const override { return alignments_.size(); }
    void setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment) override;
    PaneAlignment paragraphAlignment(qsizetype paragraph) const override;

    // Runs of equal style that cover the text from start to end, in order;
    // neighbouring runs of the same style are merged.
    QList<StyleRun> styleRuns() const;
    // The paragraph that holds a position.
    qsizetype paragraphAt(qsizetype position) const;
    CharacterStyle styleAt(qsizetype position) const;

private:
    QString text_;                   // paragraph ends kept as line feeds
    bool hasLineSeparators_ = false; // U+2028, shown as line feeds
    QList<StyleRun> runs_;           // covers [0, text_.size()) in order
    QList<PaneAlignment> alignments_{PaneAlignment::Default};
    QList<qsizetype> paragraphStarts_{0};
    qsizetype selectionStart_ = 0;
    qsizetype selectionLength_ = 0;
};

} // namespace orvanel::platform
