#include "platform/qt/PanePairFill.h"

#include "platform/qt/PaneFill.h"
#include "platform/qt/WorkerDocument.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include <system_error>
#include <future>
#include <memory>

namespace orvanel::platform {

namespace {

// Runs on the worker: touches no widget and nothing the GUI thread uses. The
// text is taken over (a list nobody else holds is grouped where it lies).
std::unique_ptr<QTextDocument> buildDocument(const DocumentSettings& settings, QString& text, QThread* home)
{
    std::unique_ptr<QTextDocument> document = newDocument(settings);
    fillPane(*document, std::move(text), 0, settings.typing);
    document->moveToThread(home);
    return document;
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
