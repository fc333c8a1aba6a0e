/*
 * Builds the mime data a pane gives the clipboard and drags, tags a drag with a token for its pane
 * so a drop can recognise its own source, and serves a primary selection that reads the buffer
 * when asked until keep() stores a copy.
 */
#include "platform/pane/PaneMime.h"

#include <QCoreApplication>

namespace orvanel::platform::pane {

namespace {

const QString kDraggedFrom = QStringLiteral("application/x-orvanel-list-pane");
const QString kPlainText = QStringLiteral("text/plain");

QByteArray paneMark(const void* pane)
{
    // The process id joins the pane's address, so the same address in another program does not
    // match.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(pane));
}

} // namespace

QMimeData* textData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void markDraggedFrom(QMimeData& data, const void* pane) { data.setData(kDraggedFrom, paneMark(pane)); }

bool isDraggedFrom(const QMimeData* data, const void* pane)
{
    return data && data->hasFormat(kDraggedFrom) && data->data(kDraggedFrom) == paneMark(pane);
}

PrimarySelection::PrimarySelection(const PaneBuffer& buffer, qsizetype from, qsizetype to)
    : buffer_(&buffer)
    , from_(from)
    , to_(to)
{
}

void PrimarySelection::keep()
{
    // The range is copied once, while the buffer still holds it; a second keep leaves the copy as
    // it was.
    if (buffer_)
        text_ = buffer_->mid(from_, to_ - from_);
    buffer_ = nullptr;
}

QStringList PrimarySelection::formats() const { return {kPlainText}; }

bool PrimarySelection::hasFormat(const QString& format) const { return format == kPlainText; }

QVariant PrimarySelection::retrieveData(const QString& format, QMetaType) const
{
    if (format != kPlainText)
        return {};
    return buffer_ ? buffer_->mid(from_, to_ - from_) : text_;
}

} // namespace orvanel::platform::pane
