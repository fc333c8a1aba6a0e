// A styled text gathered whole before any of it goes into a document: its
// text, its styles as ranges and its paragraphs' alignments. Laid into a
// document at once, it makes a style change only where the style changes.
#pragma once

#include "platform/StyledTextPane.h"

#include <QString>
#include <QStringView>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;

namespace orvanel::documents {

// A paragraph's alignment as a document holds it; the default reads as left.
inline Qt::Alignment qtAlignment(platform::PaneAlignment alignment)
{
    switch (alignment) {
    case platform::PaneAlignment::Center: return Qt::AlignHCenter;
    case platform::PaneAlignment::Right: return Qt::AlignRight;
    case platform::PaneAlignment::Default:
    case platform::PaneAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

class StyledFill {
public:
    StyledFill();

    // Paragraph ends (CR, LF, U+2029) are kept as line feeds.
    void append(const QString& text);
    // Room for this many more characters, so that a long fill is not copied
    // each time the text outgrows its memory.
    void reserve(qsizetype characters);
    // Styles [start, start + length) of the text appended so far.
    void style(qsizetype start, qsizetype length, const QTextCharFormat& format);
    void setAlignment(qsizetype paragraph, platform::PaneAlignment alignment);

    qsizetype size() const { return text_.size(); }
    qsizetype paragraphCount() const { return qsizetype(alignments_.size()); }
    platform::PaneAlignment alignment(qsizetype paragraph) const;
    // The text with a line feed for every paragraph end and line separator,
    // as the reader's own plain text has it.
    QString plainText() const;

    // Appends all of it at the document's end and empties the fill.
    void layInto(QTextDocument& document);

private:
    struct StyledRange {
        qsizetype end = 0;
        QTextCharFormat format;
    };
    struct Restyle {
        qsizetype start = 0;
        qsizetype length = 0;
        QTextCharFormat format;
    };
    QString text_;
    std::vector<StyledRange> ranges_; // in order, each from the end of the one before
    std::vector<Restyle> restyles_;   // styles of text before the ranges' end
    std::vector<platform::PaneAlignment> alignments_;
    bool hasLineSeparators_ = false;
};

} // namespace orvanel::documents
