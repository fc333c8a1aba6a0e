/*
 * Paints the rows a pane has on screen, one QTextLayout per row, in the order the view lists them.
 * For each row, buffer positions are turned into the layout's own indices, which run on past the
 * caret by the length of any text being composed there. The selection goes to the layout's draw as
 * a format range, and the marks' waves are drawn over the text afterwards. A selected line end,
 * the caret and a drop's caret are painted last, on top of the row.
 */
#include "platform/pane/PanePainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLine>

#include <algorithm>

namespace orvanel::platform::pane {

namespace {

// A marked stretch is underlined with a wave of the mark's underline colour,
// drawn here rather than by the text layout: Qt's own spell-check wave is a
// pixel high at desktop sizes and reads as a faint dotted line.
void drawWave(QPainter& painter, const QColor& colour, const QTextLayout& laid, const QPointF& origin, int from, int to)
{
    // Points go every step pixels along the line, alternating between y and y + height; x1 = 0 and
    // x2 = 5 give points at x 2 (down), 4 (up) and 5 (down, cut to x2).
    const qreal step = 2.0; // half a wave
    const qreal height = 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.2));
    for (int i = 0; i < laid.lineCount(); ++i) {
        const QTextLine line = laid.lineAt(i);
        // The range is cut to this layout line, so a mark that runs over a wrap gets one wave on
        // each line it touches, and lines it misses are skipped.
        const int a = std::max(from, line.textStart());
        const int b = std::min(to, line.textStart() + line.textLength());
        if (a >= b)
            continue;
        // In right-to-left text cursorToX can put b left of a, so the two xs are ordered before
        // the path is built.
        const qreal x1 = std::min(line.cursorToX(a), line.cursorToX(b));
        const qreal x2 = std::max(line.cursorToX(a), line.cursorToX(b));
        // The wave sits inside the descent, at least a pixel under the baseline: with a descent of
        // 6 it starts 3 px below it.
        const qreal y = origin.y() + line.y() + line.ascent() + std::max<qreal>(1.0, line.descent() - height - 1.0);
        QPainterPath wave(QPointF(origin.x() + x1, y));
        bool down = true;
        // Running on to x2 + step makes the last point land on x2 itself instead of stopping short
        // of it.
        for (qreal x = x1 + step; x < x2 + step; x += step, down = !down)
            wave.lineTo(origin.x() + std::min(x, x2), down ? y + height : y);
        painter.drawPath(wave);
    }
    painter.restore();
}

} // namespace

void paintPane(QPainter& painter, const QRect& exposed, const PaneBuffer& buffer, const PaneLayouts& layouts,
               const PaneView& view, const PaneLook& look)
{
    painter.setPen(look.palette.color(QPalette::Text));
    const qsizetype from = look.selection.start();
    const qsizetype to = look.selection.end();
    const qsizetype caret = look.selection.position;
    // -1 when nothing is being composed, so no row's positions are shifted.
    const qsizetype preeditRow = look.preedit.isEmpty() ? -1 : layouts.rowAt(caret);
    // A selected line end is painted one space wide in the pane's font.
    const qreal lineEndWidth = QFontMetricsF(look.font).horizontalAdvance(QLatin1Char(' '));
    const QColor waveColour =
        look.markFormat.underlineColor().isValid() ? look.markFormat.underlineColor() : QColor(Qt::red);

    for (const PaneView::VisibleRow& visible : view.visibleRows()) {
        const qsizetype row = visible.row;
        const QTextLayout& laid = layouts.layout(row);
        const qsizetype start = layouts.start(row);
        const qsizetype end = layouts.end(row);
        // Positions after the caret move on by the text being composed there.
        auto shown = [&](qsizetype position) {
            int at = int(position - start);
            // A position exactly at the caret moves on too, so a selection or mark starting at the
            // caret begins after the composed text.
            if (row == preeditRow && position >= caret)
                at += int(look.preedit.size());
            return at;
        };
        QList<QTextLayout::FormatRange> ranges;
        // Only the part of the selection inside this row goes to the layout; a row wholly outside
        // it is drawn with no format ranges.
        if (from < end && to > start) {
            QTextCharFormat selected;
            selected.setBackground(look.palette.brush(QPalette::Highlight));
            selected.setForeground(look.palette.brush(QPalette::HighlightedText));
            const qsizetype a = std::max(from, start);
            const qsizetype b = std::min(to, end);
            ranges << QTextLayout::FormatRange{shown(a), shown(b) - shown(a), selected};
        }
        const QPointF origin(kMargin, visible.top);
        laid.draw(&painter, origin, ranges, exposed);
        if (look.marks) {
            for (const Mark& mark : *look.marks) {
                const qsizetype a = std::max(mark.start, start);
                const qsizetype b = std::min(mark.start + mark.length, end);
                if (a < b)
                    drawWave(painter, waveColour, laid, origin, shown(a), shown(b));
            }
        }

        // A selected line end shows as a little selected space after the line.
        if (buffer.rowEndsLine(row) && from <= end && to > end) {
            // The line end belongs to the row's last layout line, so its x is read there; in a
            // right-to-left row the space reaches leftwards from it.
            const QTextLine line = laid.lineAt(laid.lineCount() - 1);
            const qreal x = line.cursorToX(shown(end));
            const bool rightToLeft = layouts.isRightToLeft(row);
            painter.fillRect(QRectF(origin.x() + (rightToLeft ? x - lineEndWidth : x), origin.y() + line.y(),
                                    lineEndWidth, line.height()),
                             look.palette.brush(QPalette::Highlight));
        }
        // The caret's layout index is its offset in the row, plus the composition's own caret when
        // composing in this row.
        if (look.caretShown && layouts.rowAt(caret) == row)
            laid.drawCursor(&painter, origin, int(caret - start) + (row == preeditRow ? look.preeditCursor : 0),
                            look.caretWidth);
        // The drop caret is placed at its offset in the row, with no shift for composed text.
        if (look.dropCaret >= 0 && layouts.rowAt(look.dropCaret) == row)
            laid.drawCursor(&painter, origin, int(look.dropCaret - start), look.caretWidth);
    }
}

} // namespace orvanel::platform::pane
