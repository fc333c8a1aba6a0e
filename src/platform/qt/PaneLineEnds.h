// How a pane's document holds the line ends of the text put into it.
//
// A document knows only paragraph breaks and line separators, and paying for a
// paragraph per line makes long lists slow, so lines are grouped: most line
// ends are line separators, every so many lines a paragraph break. Both stand
// for the document's own line end (a line feed unless the text put in used
// carriage returns). A line end of another kind, a line or paragraph separator
// that the user's text itself holds, and the breaks that cut a very long line
// into pieces the layout can afford are separators marked with the text they
// stand for (empty for a cut), so the text reads back exactly as it went in.
#pragma once

#include <QString>
#include <QTextFormat>

#include <utility>
#include <vector>

class QTextDocument;

namespace orvanel::platform::pane {

// The character property that marks a separator with the text it stands for.
constexpr int kLineEndProperty = QTextFormat::UserProperty + 0x2028;

// The line end that unmarked separators stand for.
QString defaultLineEnd(const QTextDocument& document);
void setDefaultLineEnd(QTextDocument& document, const QString& lineEnd);

inline bool isSeparator(QChar c)
{
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The marked separators in the document positions [from, to), in order, with
// the text each stands for.
std::vector<std::pair<int, QString>> markedSeparators(const QTextDocument& document, int from, int to);

// Marks the separator at each offset from start with the text it stands for.
void markSeparators(QTextDocument& document, int start, const std::vector<std::pair<qsizetype, QString>>& marks);

} // namespace orvanel::platform::pane
