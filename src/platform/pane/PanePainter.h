// Draws what of a pane shows: the rows on screen, the selection (a selected
// line end as a little selected space after its line), the marks' waves,
// the caret and the caret of a drop hovering over the pane.
#pragma once

#include "platform/pane/PaneMarks.h"
#include "platform/pane/PaneView.h"
#include "platform/pane/Selection.h"

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QTextCharFormat>

class QPainter;

namespace orvanel::platform::pane {

struct PaneLook {
    Selection selection;
    // Text being composed at the caret, and the composition's own caret.
    QString preedit;
    int preeditCursor = 0;
    bool caretShown = false;
    int caretWidth = 1;
    qsizetype dropCaret = -1; // -1: no drop hovering
    const QList<Mark>* marks = nullptr;
    QTextCharFormat markFormat;
    QPalette palette;
    QFont font;
};

void paintPane(QPainter& painter, const QRect& exposed, const PaneBuffer& buffer, const PaneLayouts& layouts,
               const PaneView& view, const PaneLook& look);

} // namespace orvanel::platform::pane
