// The text of a list pane, held exactly as it was put in, typed or pasted
// (every kind of line end, separators, no-break spaces), and the rows it is
// shown in. A row ends at a line end (LF, CR, CR LF, U+2028 or U+2029); a
// line longer than kLongestRow is laid out in several rows, cut after a space
// where there is one and never inside a character as the user sees it, so
// that laying out what shows never costs more than a screenful. The cut is
// no line end: the pane shows and edits the rows of a line as one line. The rows and the count of non-blank lines follow every change
// of the text, so asking for either costs nothing.
#pragma once

#include "platform/StyledTextPane.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace orvanel::platform::pane {

constexpr qsizetype kLongestRow = 1024;
// A long line is cut after the last space within this many characters of the limit.
constexpr qsizetype kSpaceSearch = 256;

// A row ends where a styled pane ends a paragraph or breaks a line.
inline bool isLineEndCharacter(char16_t c)
{
    return endsParagraph(c) || isLineBreak(c);
}

class PaneBuffer {
public:
    PaneBuffer();

    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }

    // Replaces the whole text. If memory runs out on the way, the buffer is
    // as it was and the error is thrown on. Keep the text to read it, not to
    // hold it: a copy that shares it makes the next edit copy it whole.
    void setText(QString text);
    // Replaces [from, from + length) by the text and returns what it
    // replaced; the same guarantee as setText.
    QString replace(qsizetype from, qsizetype length, const QString& text);

    // Lines (split at line feeds only) that are not blank.
    int nonBlankLineCount() const { return count_; }
    bool hasContent() const { return count_ > 0; }

    qsizetype rowCount() const { return qsizetype(starts_.size()); }
    qsizetype rowStart(qsizetype row) const { return starts_[size_t(row)]; }
    // Where the next row starts: after the row's line end, if it has one.
    qsizetype rowNext(qsizetype row) const;
    // Where the row's shown text ends: before its line end, if it has one.
    qsizetype rowEnd(qsizetype row) const;
    bool rowEndsLine(qsizetype row) const { return rowEnd(row) < rowNext(row); }
    QStringView rowText(qsizetype row) const;
    // The row a position is shown in: the last row starting at or before it,
    // so the position where a long line is cut is shown at the next row's start.
    qsizetype rowAt(qsizetype position) const;

    // The first and the last row of the line a row is part of.
    qsizetype firstRowOfLine(qsizetype row) const;
    qsizetype lastRowOfLine(qsizetype row) const;

    // The nearest position at or before p where a caret may stand: not inside
    // a CR LF pair, nor inside a surrogate pair.
    qsizetype caretPosition(qsizetype p) const;

private:
    // Where the line holding the position starts and ends (its line feed or
    // the end of the text), lines ending at line feeds only.
    qsizetype lineFeedLineStart(qsizetype position) const;
    qsizetype lineFeedLineEnd(qsizetype position) const;
    // How the count changes when [from, from + length), holding no line
    // feed, becomes text holding none either; asked before the text changes.
    int countChangeInLine(qsizetype from, qsizetype length, QStringView removed, QStringView inserted) const;

    QString text_;
    std::vector<qsizetype> starts_;  // the first row starts at 0; never empty
    int count_ = 0;
};

} // namespace orvanel::platform::pane
