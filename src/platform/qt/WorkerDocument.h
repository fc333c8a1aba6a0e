// A pane's new document built away from the GUI thread: what the pane's own
// document holds besides its text is taken on the GUI thread, the new
// document is made with it on the worker, and the pane is given it back on
// the GUI thread in place of its own.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QTextCharFormat>
#include <QTextOption>
#include <QVariant>

#include <memory>

class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

// What the edit's own document holds besides its text, taken on the GUI thread.
struct DocumentSettings {
    QFont font;
    QTextOption option;
    qreal margin = 0;
    qreal indentWidth = 0;
    bool designMetrics = false;
    int maximumBlockCount = 0;
    Qt::CursorMoveStyle cursorMoveStyle = Qt::LogicalMoveStyle;
    bool undo = true;
    QList<QByteArray> propertyNames;
    QList<QVariant> propertyValues;
    // The format the edit gives a whole new plain text and its caret.
    QTextCharFormat typing;
};

DocumentSettings settingsOf(const QTextEdit& pane);

// An empty document with those settings; safe on any thread, as it touches
// nothing of the pane's.
std::unique_ptr<QTextDocument> newDocument(const DocumentSettings& settings);

// Gives the pane the document (moved to the GUI thread) in place of its own,
// which is deleted; the caret types in the format the text took.
void install(QTextEdit& pane, std::unique_ptr<QTextDocument> document, const QTextCharFormat& typing);

} // namespace orvanel::platform
