// For the list pane's tests: the pane beside Qt's own QPlainTextEdit, the
// reference for how a text box behaves, with the same size, font and text,
// both shown. Tests feed both the same events and compare what they give.
#pragma once

#include "platform/pane/ListPane.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace orvanel::testing {

struct SideBySide {
    platform::ListPane pane;
    QPlainTextEdit reference;

    explicit SideBySide(const QString& text, QSize size = QSize(300, 200))
        : SideBySide(text, text, size)
    {
    }

    // Texts that differ only where the reference cannot hold what the pane holds.
    SideBySide(const QString& paneText, const QString& referenceText, QSize size)
    {
        for (QAbstractScrollArea* area :
             {static_cast<QAbstractScrollArea*>(&pane), static_cast<QAbstractScrollArea*>(&reference)}) {
            area->resize(size);
            area->setFont(QApplication::font());
        }
        pane.setText(paneText);
        reference.setPlainText(referenceText);
        pane.show();
        reference.show();
        QApplication::processEvents();
    }

    // The same caret and selection in both, each scrolled to it as setting a
    // text cursor scrolls.
    void select(qsizetype anchor, qsizetype position)
    {
        pane.setSelection(anchor, position);
        pane.ensureCursorVisible();
        QTextCursor cursor = reference.textCursor();
        cursor.setPosition(int(anchor));
        cursor.setPosition(int(position), QTextCursor::KeepAnchor);
        reference.setTextCursor(cursor);
    }
    void setCursor(qsizetype position) { select(position, position); }
};

} // namespace orvanel::testing
