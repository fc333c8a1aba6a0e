#include "platform/qt/WorkerDocument.h"

#include <QTextDocument>
#include <QTextEdit>

namespace orvanel::platform {

DocumentSettings settingsOf(const QTextEdit& pane)
{
    const QTextDocument& document = *pane.document();
    DocumentSettings settings;
    settings.font = document.defaultFont();
    settings.option = document.defaultTextOption();
    settings.margin = document.documentMargin();
    settings.indentWidth = document.indentWidth();
    settings.designMetrics = document.useDesignMetrics();
    settings.maximumBlockCount = document.maximumBlockCount();
    settings.cursorMoveStyle = document.defaultCursorMoveStyle();
    settings.undo = document.isUndoRedoEnabled();
    for (const QByteArray& name : document.dynamicPropertyNames()) {
        settings.propertyNames.push_back(name);
        settings.propertyValues.push_back(document.property(name.constData()));
    }
    // A copy of its own: a format caches its hash, which the worker computes.
    settings.typing.merge(pane.textCursor().charFormat());
    return settings;
}

std::unique_ptr<QTextDocument> newDocument(const DocumentSettings& settings)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(settings.font);
    document->setDefaultTextOption(settings.option);
    document->setDocumentMargin(settings.margin);
    document->setIndentWidth(settings.indentWidth);
    document->setUseDesignMetrics(settings.designMetrics);
    document->setMaximumBlockCount(settings.maximumBlockCount);
    document->setDefaultCursorMoveStyle(settings.cursorMoveStyle);
    document->setUndoRedoEnabled(settings.undo);
    for (qsizetype i = 0; i < settings.propertyNames.size(); ++i)
        document->setProperty(settings.propertyNames[i].constData(), settings.propertyValues[i]);
    return document;
}

void install(QTextEdit& pane, std::unique_ptr<QTextDocument> document, const QTextCharFormat& typing)
{
    QTextDocument* old = pane.document();
    document->setParent(&pane);
    // The edit deletes a document it made itself; one given to it earlier is the pane's child.
    const bool given = old->parent() == &pane;
    pane.setDocument(document.release());
    if (given)
        delete old;
    // As after a fill of the edit's own document, the caret types in the format the text took.
    pane.setCurrentCharFormat(typing);
}

} // namespace orvanel::platform
