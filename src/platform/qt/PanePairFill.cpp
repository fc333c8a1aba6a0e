#include "platform/qt/PanePairFill.h"

#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneFormWriter.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include <system_error>
#include <future>
#include <memory>

namespace orvanel::platform {

namespace {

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

// Runs on the worker: touches no widget and nothing the GUI thread uses. The
// text is taken over (a list nobody else holds is grouped where it lies).
std::unique_ptr<QTextDocument> buildDocument(const DocumentSettings& settings, QString& text, QThread* home)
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
    fillPane(*document, std::move(text), 0, settings.typing);
    document->moveToThread(home);
    return document;
}

// Gives the pane the document in place of its own, which is deleted.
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

// Below this a second thread costs more than it saves.
constexpr qsizetype kWorthAThread = 64 * 1024;

} // namespace

void fillPanes(QTextEdit& first, QString firstText, QTextEdit& second, QString secondText)
{
    if (secondText.size() < kWorthAThread || firstText.size() < kWorthAThread) {
        fillPane(first, std::move(firstText));
        fillPane(second, std::move(secondText));
        return;
    }
    const DocumentSettings settings = settingsOf(second);
    std::future<std::unique_ptr<QTextDocument>> pending;
    try {
        pending = std::async(std::launch::async, buildDocument, std::cref(settings), std::ref(secondText),
                             QThread::currentThread());
    } catch (const std::system_error&) {
        // No thread to be had: one pane after the other.
        fillPane(first, std::move(firstText));
        fillPane(second, std::move(secondText));
        return;
    }
    // Should this throw, the future waits for the worker, which reads the
    // settings and takes the text, before they go.
    fillPane(first, std::move(firstText));
    std::unique_ptr<QTextDocument> built;
    try {
        built = pending.get();
    } catch (...) {
        // The worker ran out of something, and the text it took went with it:
        // the pane shows nothing rather than the list before, and the caller
        // hears of the failure.
        clearPane(second);
        throw;
    }
    install(second, std::move(built), settings.typing);
}

} // namespace orvanel::platform
