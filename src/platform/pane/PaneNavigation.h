// Where the caret goes in a pane's text: by characters, words and lines, as a
// text edit's cursor goes. It reads the text's rows and their layouts and
// changes nothing; a long line's rows (cut where no line end is) move as
// one line.
#pragma once

#include "platform/pane/PaneBuffer.h"
#include "platform/pane/PaneLayouts.h"

#include <QTextLayout>

#include <optional>
#include <utility>

namespace orvanel::platform::pane {

class PaneNavigation {
public:
    PaneNavigation(const PaneBuffer& buffer, const PaneLayouts& layouts);

    // The next or the previous place for the caret, by characters (as the
    // user sees them) or by words, crossing a line end in one step.
    qsizetype nextCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const;
    qsizetype previousCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const;
    // Where Backspace deletes from: one unit back, or two for a CR LF or a
    // surrogate pair.
    qsizetype characterBefore(qsizetype position) const;

    // The caret's x in its line on screen.
    qreal caretX(qsizetype position) const;
    // Lines up (negative) or down on screen, as near the x as the line goes.
    qsizetype verticalMove(qsizetype position, int lines, qreal x) const;
    // The place at the x on a line on screen.
    qsizetype positionOnLine(LinePlace place, qreal x) const;
    // The start and the end of the line on screen that holds the position.
    qsizetype lineStartOf(qsizetype position) const;
    qsizetype lineEndOf(qsizetype position) const;
    bool onFirstLine(qsizetype position) const;
    bool onLastLine(qsizetype position) const;

    // The paragraph a row is part of, as a text document has them: the whole
    // line up to its line end, of however many rows, and on through a line
    // separator (U+2028), which a paragraph holds. Where it starts, where its
    // text ends, and where the next one starts.
    qsizetype paragraphStartOfRow(qsizetype row) const;
    qsizetype paragraphEndOfRow(qsizetype row) const;
    qsizetype paragraphNextOfRow(qsizetype row) const;
    // Whether the row is the last of its paragraph.
    bool endsParagraph(qsizetype row) const;

    // Word boundaries as a text cursor finds them (QTextCursor::WordUnderCursor,
    // StartOfWord, EndOfWord) in the position's paragraph, across the rows of a
    // long line, reading no more than about a million characters either way.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;
    std::optional<qsizetype> wordEdge(qsizetype position, bool startOfWord) const;

private:
    const PaneBuffer& buffer_;
    const PaneLayouts& layouts_;
};

} // namespace orvanel::platform::pane
