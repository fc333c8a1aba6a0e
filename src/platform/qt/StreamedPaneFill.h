// Fills a pane with a long text while the text is still being made (a file
// being read): the text comes in parts on the GUI thread, and a worker thread
// builds the pane's new document from them as they come, so that reading and
// filling take the time of the longer, not of both. finish() gives the pane
// the document, as fillPane would have left it, or tells the caller to fill
// the pane itself. Left unfinished, the pane keeps what it had.
#pragma once

#include "platform/qt/WorkerDocument.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <thread>

class QTextEdit;

namespace orvanel::platform {

class StreamedPaneFill {
public:
    // The worker is handed the text in parts of about this many characters,
    // cut after a line feed; a text shorter than one part is left to the caller.
    static constexpr qsizetype kPieceSize = 256 * 1024;

    explicit StreamedPaneFill(QTextEdit& pane, qsizetype pieceSize = kPieceSize);
    ~StreamedPaneFill();
    StreamedPaneFill(const StreamedPaneFill&) = delete;
    StreamedPaneFill& operator=(const StreamedPaneFill&) = delete;

    // The next part of the text.
    void append(QStringView text);
    // What came so far no longer stands for the text (it was started anew).
    void giveUp();
    // The whole text has come, and is this. True when the pane now holds it;
    // false when the caller must fill the pane (a short text, one that is not
    // what came, no thread to be had, a worker that failed).
    bool finish(const QString& whole);

    // The parts on their way to the worker thread.
    struct Queue;

private:
    void handOver(QString piece);
    void stopWorker();

    QTextEdit& pane_;
    const qsizetype pieceSize_;
    QString pending_;
    // Where in pending_ its last line feed is, or -1.
    qsizetype lastLineFeed_ = -1;
    qsizetype received_ = 0;
    bool givenUp_ = false;
    DocumentSettings settings_;
    std::unique_ptr<Queue> queue_;
    std::thread worker_;
};

} // namespace orvanel::platform
