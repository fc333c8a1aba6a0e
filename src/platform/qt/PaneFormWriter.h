// Writes a text in the form a pane's document is handed (PaneLineEnds.h):
// lines grouped into paragraphs, long lines cut into pieces, and the
// separators that stand for something other than the pane's line end marked.
#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace orvanel::platform {

// The text as the document is handed it: body holds one character per line
// end ('\n' for a paragraph break, after every so many lines, a line
// separator otherwise) and per cut of a long line, and marks the body
// positions of the separators that stand for something other than the
// pane's line end, with what they stand for.
struct PaneForm {
    QString body;
    std::vector<std::pair<qsizetype, QString>> marks;
    // Lines of the text that hold more than white space, counted on the way.
    int nonBlankLines = 0;
};

// A document pays for every paragraph it makes: a long text's lines are
// grouped, a short one has a paragraph a line as if typed.
constexpr int kLinesPerParagraph = 64;
constexpr qsizetype kGroupedFrom = 4096;
// A paragraph also ends after this many characters of lines, however few.
constexpr qsizetype kCharsPerParagraph = 8192;
// The layout of one line costs the square of its length: longer lines are
// shown in pieces of at most this many characters.
constexpr qsizetype kLongestPiece = 1000;

// Whether a group of lines, so many lines and characters long, ends its
// paragraph at its next line end.
inline bool groupIsFull(int lines, qsizetype characters, int linesPerParagraph)
{
    return lines >= linesPerParagraph || characters >= kCharsPerParagraph;
}

// Characters the document would turn into paragraph breaks, the separators,
// and the frame characters: each goes in as a separator.
inline bool takesSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

class PaneFormWriter {
public:
    // The first leadingParagraphs lines stay paragraphs of their own (a title
    // line aligned on its own). A styled text is not cut (its styles count
    // positions in the text as given).
    PaneFormWriter(PaneForm& form, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph,
                   bool cutLongLines = true);

    // Writes a text: its line ends, the user's separators and frame
    // characters as separators. A text written in parts is cut only after a
    // line feed, so that no "\r\n" is parted.
    void write(QStringView text);
    // Hands over what was written so far (its marks counted from its start)
    // and goes on as if it were still there, so that a long text goes into
    // a document in parts. Taken only right after a line end.
    PaneForm takeForm();

    void text(QStringView part);
    // A separator standing for standsFor; endsLine: it ends a line (a cut or
    // the user's own separator character need not). Returns whether it was
    // written as a paragraph break, which newParagraph asks for.
    bool separator(QStringView standsFor, bool endsLine, bool newParagraph = false);

    // Lines written so far that hold more than white space, the last one
    // counted even without a line end.
    int nonBlankLines() const { return nonBlank_ + (blank_ ? 0 : 1); }

private:
    PaneForm& form_;
    QStringView lineEnd_;
    int leading_;
    int linesPerParagraph_;
    bool cut_;
    int lines_ = 0;
    int groupLines_ = 0;
    qsizetype groupStart_ = 0;
    qsizetype pieceStart_ = 0;
    int nonBlank_ = 0;
    bool blank_ = true;
};

} // namespace orvanel::platform
