// The rows of a pane's text laid out for showing: each row on its own, only
// when something asks about it (painting, the caret, a click), and kept until
// the text, the width or the font changes. Whatever the length of the text,
// what is laid out is about what shows.
//
// A line longer than a row goes on from one row to the next as it wraps:
// a row shows its text from the first place a line of the wrapped text
// starts at or after the row's start, so that the cut between rows is not
// seen. The wrapped text is followed from the line's start through its
// first kFollowedRows rows (PaneLayouts.cpp), so that a line of some
// 20,000 characters wraps exactly as the whole line would; further on each
// row's wrap is followed from the cut before it, where a line on screen may
// end short. Where each row shows from is kept across an edit that cannot
// have moved it, so that an edit lays out about what shows.
#pragma once

#include "platform/pane/PaneBuffer.h"

#include <QFont>
#include <QList>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace orvanel::platform::pane {

// A line on screen: a row and one of the lines it wraps into.
struct LinePlace {
    qsizetype row = 0;
    int line = 0;
    friend auto operator<=>(const LinePlace&, const LinePlace&) = default;
};

class PaneLayouts {
public:
    explicit PaneLayouts(const PaneBuffer& buffer);

    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    void setPaintDevice(const QPaintDevice* device);
    // The width the rows wrap at.
    void setWidth(qreal width);
    void setFirstRowCentred(bool centred);
    // Text being composed by an input method, shown at the position.
    void setPreedit(qsizetype position, const QString& text, const QList<QTextLayout::FormatRange>& formats);
    // The text changed: every row is laid out again when next asked about.
    // Where the rows of a long line show from, and what is known of the
    // directions of paragraphs, are kept across one edit of the buffer where
    // the edit cannot have changed them. (Asked about a row before this,
    // after a change of the buffer, the layouts follow the change first.)
    void invalidate();

    // The text a row shows: from start(row) to end(row), which is before
    // its line end, or where the next row of its line shows from.
    qsizetype start(qsizetype row) const;
    qsizetype end(qsizetype row) const;
    // The row a text position is shown in.
    qsizetype rowAt(qsizetype position) const;

    const QTextLayout& layout(qsizetype row) const;
    // The direction a row is laid out in: that of its whole paragraph, from
    // the paragraph's first strong character (read whole: a pair of
    // surrogates is one character), left to right if it has none, as a text
    // document gives each of its blocks. A paragraph ends at a line end; a
    // line separator (U+2028) shows a new line within one, as in a document.
    Qt::LayoutDirection direction(qsizetype row) const;
    bool isRightToLeft(qsizetype row) const { return direction(row) == Qt::RightToLeft; }
    // Whether the row is the last of its paragraph; the first and the last
    // row of the paragraph a row is part of.
    bool endsParagraph(qsizetype row) const;
    qsizetype firstRowOfParagraph(qsizetype row) const;
    qsizetype lastRowOfParagraph(qsizetype row) const;
    qreal rowHeight(qsizetype row) const;
    int lineCount(qsizetype row) const;
    qreal lineTop(LinePlace place) const;
    qreal lineHeight(LinePlace place) const;

    // The line after (before) a line, across rows; false at the end (start).
    bool next(LinePlace& place) const;
    bool previous(LinePlace& place) const;
    // The line a text position is shown on.
    LinePlace placeOf(qsizetype position) const;

    bool firstRowCentred() const { return firstRowCentred_; }

private:
    // Where a row that goes on a long line shows from: found by wrapping
    // [from, to), the text from where the row before shows (or starts).
    struct Shown {
        qsizetype at;
        qsizetype from;
        qsizetype to;
        bool followed;
        bool checked; // since the last edit
    };

    // Brings what is kept in step with the buffer's changes since last asked.
    void follow() const;
    void forget();

    const PaneBuffer& buffer_;
    QFont font_;
    const QPaintDevice* device_ = nullptr;
    qreal width_ = 1;
    bool firstRowCentred_ = false;
    qsizetype preeditAt_ = -1;
    QString preedit_;
    QList<QTextLayout::FormatRange> preeditFormats_;
    mutable std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    mutable std::unordered_map<qsizetype, Shown> starts_;
    mutable quint64 changesSeen_ = 0;
    // Rows found to be of one paragraph, and its direction: a long line's
    // rows ask in turn, and each need not read back to the line's start.
    struct Paragraph {
        qsizetype first;
        qsizetype last;
        Qt::LayoutDirection direction;
    };
    mutable std::vector<Paragraph> paragraphs_;
    // What is known of a paragraph's direction, by text positions, kept over
    // changes elsewhere: the paragraph starts at `start` and nothing strong
    // stands in [start, read). With a direction, the strong character is
    // [read, end). Without, nothing strong stands in [neutral, end) either,
    // where the paragraph ends, and [read, neutral) is still to be read; a
    // neutral of -1 means nothing is known from `read` on.
    struct Known {
        qsizetype start;
        qsizetype read;
        qsizetype neutral;
        qsizetype end;
        std::optional<Qt::LayoutDirection> direction;
    };
    // Reads on in the paragraph known to start there.
    Qt::LayoutDirection readOn(qsizetype start) const;
    void remember(const Known& known) const;
    // [from, from + removed) of the text was replaced by `added` characters:
    // what is known of paragraphs the change did not reach is kept, so that
    // a long paragraph is not read again from its start at every keystroke.
    void followKnown(qsizetype from, qsizetype removed, qsizetype added) const;
    mutable std::vector<Known> known_;
};

} // namespace orvanel::platform::pane
