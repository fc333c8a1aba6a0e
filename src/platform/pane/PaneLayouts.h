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
#include <unordered_map>

class QPaintDevice;

namespace orvanel::platform::pane {

// The direction a line is written in, from its first strong character, as a
// text document gives each paragraph: left to right if it has none.
Qt::LayoutDirection textDirection(QStringView text);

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
    // Where the rows of a long line show from is kept across one edit of the
    // buffer where the edit cannot have moved it. (Asked about a row before
    // this, after a change of the buffer, the layouts follow the change
    // first.)
    void invalidate();

    // The text a row shows: from start(row) to end(row), which is before
    // its line end, or where the next row of its line shows from.
    qsizetype start(qsizetype row) const;
    qsizetype end(qsizetype row) const;
    // The row a text position is shown in.
    qsizetype rowAt(qsizetype position) const;

    const QTextLayout& layout(qsizetype row) const;
    // Whether the row is written right to left (its layout's direction).
    bool isRightToLeft(qsizetype row) const { return layout(row).textOption().textDirection() == Qt::RightToLeft; }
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
        bool checked;  // since the last edit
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
};

} // namespace orvanel::platform::pane
