#include "platform/qt/PaneFormWriter.h"

#include "platform/qt/PaneContent.h"

#include <utility>

namespace orvanel::platform {

namespace {

// A long line is cut after the last space this near the end of a piece, if any.
constexpr qsizetype kSpaceSearch = 200;

} // namespace

PaneFormWriter::PaneFormWriter(PaneForm& form, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph,
                               bool cutLongLines)
    : form_(form), lineEnd_(lineEnd), leading_(leadingParagraphs), linesPerParagraph_(linesPerParagraph),
      cut_(cutLongLines)
{
}

void PaneFormWriter::text(QStringView part)
{
    // A line's first visible character usually comes first: the test is short.
    if (blank_ && !isWhiteSpace(part))
        blank_ = false;
    while (true) {
        const qsizetype have = form_.body.size() - pieceStart_;
        if (!cut_ || have + part.size() <= kLongestPiece) {
            form_.body += part;
            return;
        }
        // The piece would grow too long: cut it after the last space near
        // the limit, else at the limit, never inside a surrogate pair.
        auto at = [&](qsizetype k) { return k < have ? form_.body.at(pieceStart_ + k) : part.at(k - have); };
        qsizetype cut = -1;
        for (qsizetype k = kLongestPiece; k > have && k > kLongestPiece - kSpaceSearch; --k) {
            if (at(k - 1).isSpace()) {
                cut = k;
                break;
            }
        }
        if (cut < 0) {
            cut = kLongestPiece;
            if (at(cut - 1).isHighSurrogate() && at(cut).isLowSurrogate())
                ++cut;
        }
        form_.body += part.left(cut - have);
        part = part.mid(cut - have);
        separator(QStringView(), false);
    }
}

void PaneFormWriter::write(QStringView lines)
{
    static const QString cr = QStringLiteral("\r"), crlf = QStringLiteral("\r\n"), lf = QStringLiteral("\n");
    qsizetype done = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QChar c = lines.at(i);
        if (!takesSeparator(c))
            continue;
        text(lines.mid(done, i - done));
        if (c == QLatin1Char('\r') && i + 1 < lines.size() && lines.at(i + 1) == QLatin1Char('\n')) {
            separator(crlf, true);
            ++i;
        } else if (c == QLatin1Char('\r')) {
            separator(cr, true);
        } else if (c == QLatin1Char('\n')) {
            separator(lf, true);
        } else {
            // The user's own separator or frame character: kept as it is.
            separator(lines.mid(i, 1), c != QChar(0xFDD0) && c != QChar(0xFDD1));
        }
        done = i + 1;
    }
    text(lines.mid(done));
}

PaneForm PaneFormWriter::takeForm()
{
    PaneForm taken;
    std::swap(taken, form_);
    // What follows is written as if after the form taken.
    const qsizetype written = taken.body.size();
    groupStart_ -= written;
    pieceStart_ -= written;
    return taken;
}

bool PaneFormWriter::separator(QStringView standsFor, bool endsLine, bool newParagraph)
{
    const bool inLeading = lines_ < leading_;
    if (endsLine) {
        ++lines_;
        ++groupLines_;
        if (!blank_)
            ++nonBlank_;
        blank_ = true;
    }
    bool paragraph = false;
    if (inLeading)
        paragraph = endsLine;  // a title line stays one paragraph, cut or not
    else
        paragraph = newParagraph || groupIsFull(groupLines_, form_.body.size() - groupStart_, linesPerParagraph_);
    if (standsFor != lineEnd_)
        form_.marks.emplace_back(form_.body.size(), standsFor.toString());
    if (paragraph) {
        form_.body += QLatin1Char('\n');
        groupLines_ = 0;
        groupStart_ = form_.body.size();
    } else {
        form_.body += QChar::LineSeparator;
    }
    pieceStart_ = form_.body.size();
    return paragraph;
}

} // namespace orvanel::platform
