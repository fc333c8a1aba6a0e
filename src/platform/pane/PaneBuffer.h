// The text of a list pane, held exactly as it was put in, typed or pasted
// (every kind of line end, separators, no-break spaces), and the rows it is
// shown in. A row ends where the pane shows a new line (endsShownLine in
// platform/ListLines.h: LF, CR, CR LF, U+2028 or U+2029); a line longer than
// kLongestRow is laid out in several rows, cut before a word where there is
// one and never inside a character as the user sees it, so that laying out
// what shows never costs more than a screenful. Where there are words, the
// cuts are chosen by the words around them alone, so that an edit moves the
// cuts of a row or two only. The cut is no line end: the
// pane shows and edits the rows of a line as one line. The rows and the count
// of non-blank entries (endsEntry, same file) follow every change of the
// text, so asking for either costs nothing.
//
// An edit costs about what it changes, wherever it is made: the text keeps a
// gap at the place last edited, so typing moves no text behind the caret,
// and the row starts after the last edit are shifted only when asked for or
// when an edit elsewhere needs them (a shift still owed to the rows after
// one row, applied as the edits move on). The whole text is made one string
// again only when text() asks for it.
#pragma once

#include "platform/ListLines.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace orvanel::platform::pane {

constexpr qsizetype kLongestRow = 1024;
// A long line is cut before words chosen by their letters (PaneBuffer.cpp):
// one whose first kWordHashed characters give a greater number than those of
// every word within kCutReach either side. A row cut there is at least
// kCutReach long.
constexpr qsizetype kCutReach = 320;
constexpr qsizetype kWordHashed = 12;
// Else it is cut after the last space within this many characters of the limit.
constexpr qsizetype kSpaceSearch = 256;

class PaneBuffer {
public:
    PaneBuffer();

    // The whole text. Closing the gap moves the text after the last edit
    // (and so what a rowText view of it reads): ask for it to read it back,
    // copy or save it, not on every keystroke.
    const QString& text() const;
    qsizetype size() const { return store_.size() - gapLength_; }
    QChar at(qsizetype i) const { return store_.at(i < gapStart_ ? i : i + gapLength_); }
    QString mid(qsizetype from, qsizetype length) const;

    // Replaces the whole text. If memory runs out on the way, the buffer is
    // as it was and the error is thrown on. Keep the text to read it, not to
    // hold it: a copy that shares it makes the next edit copy it whole.
    void setText(QString text);
    // Replaces [from, from + length) by the text and returns what it
    // replaced; the same guarantee as setText.
    QString replace(qsizetype from, qsizetype length, const QString& text);

    // Entries (see endsEntry) that are not blank.
    int nonBlankLineCount() const { return count_; }
    bool hasContent() const { return count_ > 0; }

    qsizetype rowCount() const { return qsizetype(starts_.size()); }
    qsizetype rowStart(qsizetype row) const { return starts_[size_t(row)] + (row > stepRow_ ? stepLength_ : 0); }
    // Where the next row starts: after the row's line end, if it has one.
    qsizetype rowNext(qsizetype row) const;
    // Where the row's shown text ends: before its line end, if it has one.
    qsizetype rowEnd(qsizetype row) const;
    bool rowEndsLine(qsizetype row) const { return rowEnd(row) < rowNext(row); }
    // Good until the next change of the text or the next call of text(),
    // which moves the characters after the gap: read it at once.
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

    // What the last change did to the rows: those before `firstRow` and
    // their starts are as they were, the old rows from `oldKept` on are
    // the rows from `newKept` on, `delta` further on; `whole` for a text
    // set anew. Counted, so that one who saw the change before can tell
    // whether this is the only one since.
    struct Change {
        bool whole = true;
        qsizetype from = 0;
        qsizetype removed = 0;
        qsizetype delta = 0;
        qsizetype firstRow = 0;
        qsizetype oldKept = 0;
        qsizetype newKept = 0;
    };
    quint64 changeCount() const { return changeCount_; }
    const Change& lastChange() const { return lastChange_; }

private:
    // Whether the text read from `from` one character at a time, backwards
    // (step -1) or forwards (step 1), is blank up to the first entry end or
    // the end of the text.
    bool blankToEntryEnd(qsizetype from, int step) const;
    void moveGapTo(qsizetype position) const;
    // Room for growing by the given count of characters, made before anything changes.
    void makeRoom(qsizetype growth);
    // Rows after `row` only are owed the shift.
    void moveStepTo(qsizetype row);

    // The text, with a gap of gapLength_ unused characters at gapStart_.
    // Moving the gap changes no character of the text, so const readers may.
    mutable QString store_;
    mutable qsizetype gapStart_ = 0;
    mutable qsizetype gapLength_ = 0;
    // Row starts; those of rows after stepRow_ are stepLength_ short.
    std::vector<qsizetype> starts_; // the first row starts at 0; never empty
    qsizetype stepRow_ = 0;
    qsizetype stepLength_ = 0;
    int count_ = 0;
    quint64 changeCount_ = 0;
    Change lastChange_;
};

} // namespace orvanel::platform::pane
