#include "platform/qt/StreamedPaneFill.h"

#include "platform/qt/PaneContent.h"
#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneFormWriter.h"
#include "platform/qt/PaneLineEnds.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace orvanel::platform {

// The parts on their way to the worker, and what the worker leaves behind
// (read by the GUI thread only after it has joined the worker).
struct StreamedPaneFill::Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<QString> pieces;
    bool closed = false;     // no more parts will come
    bool abandoned = false;  // the document is not wanted
    bool failed = false;     // the worker gave up: parts need not come
    std::unique_ptr<QTextDocument> built;
    std::exception_ptr failure;

    // The next part, or nothing once the text is complete or abandoned.
    std::optional<QString> next()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [this] { return abandoned || closed || !pieces.empty(); });
        if (abandoned || pieces.empty())
            return std::nullopt;
        QString piece = std::move(pieces.front());
        pieces.pop_front();
        return piece;
    }

    bool wasAbandoned()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return abandoned;
    }
};

namespace {

// Runs on the worker: touches no widget and nothing the GUI thread uses. The
// document ends as fillPane leaves one filled with the whole text at once:
// the same grouping (one writer goes on from part to part), the edit's format
// over all of it, then the marks.
void buildFromPieces(StreamedPaneFill::Queue& queue, const DocumentSettings& settings, QThread* home)
{
    try {
        std::unique_ptr<QTextDocument> document = newDocument(settings);
        document->setUndoRedoEnabled(false);
        QString lineEnd;
        PaneForm form;
        std::optional<PaneFormWriter> writer;
        std::vector<std::pair<qsizetype, QString>> marks;
        QTextCursor end(document.get());
        while (std::optional<QString> piece = queue.next()) {
            if (!writer) {
                lineEnd = firstLineEnd(*piece);
                pane::setDefaultLineEnd(*document, lineEnd);
                writer.emplace(form, lineEnd, 0, kLinesPerParagraph);
            }
            writer->write(*piece);
            *piece = QString();
            PaneForm part = writer->takeForm();
            const qsizetype start = document->characterCount() - 1;
            end.setPosition(int(start));
            end.insertText(part.body);
            for (auto& [position, standsFor] : part.marks)
                marks.emplace_back(start + position, std::move(standsFor));
        }
        if (queue.wasAbandoned())
            return;
        QTextCursor whole(document.get());
        whole.select(QTextCursor::Document);
        whole.setCharFormat(settings.typing);
        pane::markSeparators(*document, 0, marks);
        document->setUndoRedoEnabled(settings.undo);
        rememberNonBlankLineCount(*document, writer ? writer->nonBlankLines() : 0);
        document->moveToThread(home);
        queue.built = std::move(document);
    } catch (...) {
        queue.failure = std::current_exception();
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.failed = true;
    }
}

} // namespace

StreamedPaneFill::StreamedPaneFill(QTextEdit& pane, qsizetype pieceSize)
    : pane_(pane), pieceSize_(std::max(pieceSize, kGroupedFrom))
{
}

StreamedPaneFill::~StreamedPaneFill() { stopWorker(); }

void StreamedPaneFill::append(QStringView text)
{
    if (givenUp_)
        return;
    received_ += text.size();
    // Only the part added is searched: a long stretch without a line feed
    // would otherwise be searched again on every part.
    const qsizetype lineFeed = text.lastIndexOf(QLatin1Char('\n'));
    if (lineFeed >= 0)
        lastLineFeed_ = pending_.size() + lineFeed;
    pending_ += text;
    if (pending_.size() < pieceSize_ || lastLineFeed_ < 0)
        return;
    const qsizetype cut = std::exchange(lastLineFeed_, -1);
    QString piece = pending_.left(cut + 1);
    pending_.remove(0, cut + 1);
    handOver(std::move(piece));
}

void StreamedPaneFill::giveUp()
{
    givenUp_ = true;
    pending_ = QString();
    lastLineFeed_ = -1;
    stopWorker();
}

void StreamedPaneFill::handOver(QString piece)
{
    if (!worker_.joinable()) {
        settings_ = settingsOf(pane_);
        queue_ = std::make_unique<Queue>();
        try {
            worker_ = std::thread(buildFromPieces, std::ref(*queue_), std::cref(settings_), QThread::currentThread());
        } catch (const std::system_error&) {
            // No thread to be had: the caller fills the pane the ordinary way.
            giveUp();
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        if (!queue_->failed) {
            queue_->pieces.push_back(std::move(piece));
            queue_->ready.notify_one();
            return;
        }
    }
    // The worker failed (most likely out of memory): the rest of the text is
    // not gathered a second time, and the caller fills the pane.
    giveUp();
}

bool StreamedPaneFill::finish(const QString& whole)
{
    // A text of less than one part never started the worker: filling it at once costs little.
    if (givenUp_ || !worker_.joinable() || received_ != whole.size()) {
        giveUp();
        return false;
    }
    if (!pending_.isEmpty()) {
        lastLineFeed_ = -1;
        handOver(std::exchange(pending_, QString()));
    }
    if (givenUp_)
        return false;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->closed = true;
    }
    queue_->ready.notify_one();
    worker_.join();
    if (queue_->failure || !queue_->built)
        return false;
    install(pane_, std::move(queue_->built), settings_.typing);
    return true;
}

void StreamedPaneFill::stopWorker()
{
    if (!worker_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->abandoned = true;
    }
    queue_->ready.notify_one();
    worker_.join();
}

} // namespace orvanel::platform
